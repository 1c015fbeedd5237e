// SPDX-License-Identifier: MIT

#include "pagecontrol.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>

namespace platform {

namespace {

// The application's style with less room at the ends of each tab's caption.
class CompactTabStyle : public QProxyStyle
{
public:
    CompactTabStyle()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    { }

    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
{
    auto *style = new CompactTabStyle;
    style->setParent(tabBar());
    tabBar()->setStyle(style);
}

} // namespace platform

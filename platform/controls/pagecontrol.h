// SPDX-License-Identifier: MIT
// A tabbed page control whose tabs hug their captions, so that a window of fixed size shows
// every tab of a vertical tab bar without scroll buttons.

#pragma once

#include <QTabWidget>

namespace platform {

class PageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent = nullptr);
};

} // namespace platform

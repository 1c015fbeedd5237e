// SPDX-License-Identifier: MIT
// The floor for the launcher's start-up: the smallest Qt dialog built the same way, fixed in
// size, with one button.

#include <QApplication>
#include <QDialog>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Minimal"));
    dialog.setFixedSize(245, 290);
    QPushButton button(QStringLiteral("&Close"), &dialog);
    button.setGeometry(40, 248, 75, 30);
    QObject::connect(&button, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    return app.exec();
}

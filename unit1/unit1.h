// SPDX-License-Identifier: MIT
// The launcher's window: the two paths, the three choices, and the buttons that act on them.
//
// Everything the window shows comes from its description, unit1.ui; the fields below are its
// controls, found by name once it is loaded, and the methods are its event handlers.

#pragma once

#include "form.h"

#include <QString>

class QRadioButton;
class QTabWidget;

namespace platform {
class BitButton;
class FileNameEdit;
class Label;
} // namespace platform

class TForm1 : public platform::Form
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // Why the window could not be built from its description; empty when it was.
    QString loadError() const { return loadError_; }

    platform::FileNameEdit *jazz2path = nullptr;
    platform::Label *jazz2label = nullptr;
    QRadioButton *Jazz = nullptr;
    QRadioButton *Spaz = nullptr;
    QRadioButton *Lori = nullptr;
    QRadioButton *Battle = nullptr;
    QRadioButton *Treasure = nullptr;
    QRadioButton *Race = nullptr;
    QRadioButton *Coop = nullptr;
    platform::Label *levellabel = nullptr;
    platform::FileNameEdit *levelpath = nullptr;
    QTabWidget *Pages = nullptr;
    QWidget *Paths = nullptr;
    QWidget *Player = nullptr;
    QWidget *Gametype = nullptr;
    QWidget *About = nullptr;
    platform::BitButton *closebutton = nullptr;
    platform::BitButton *runj2button = nullptr;
    platform::Label *Label1 = nullptr;
    platform::Label *Label2 = nullptr;
    platform::Label *Label3 = nullptr;
    platform::Label *Label4 = nullptr;
    platform::Label *Label5 = nullptr; // the About page's heading; a double-click asks a question
    QWidget *Player1 = nullptr; // the Difficulty page
    platform::Label *Label6 = nullptr;
    QRadioButton *Easy = nullptr;
    QRadioButton *Medium = nullptr;
    QRadioButton *Hard = nullptr;
    platform::Label *Label7 = nullptr; // the About page's how-to text; a click shows a contact

    // Checks both paths and starts the game with the recording command line.
    void runj2buttonClick(QObject *sender);
    // The About page's heading asks the player a question.
    void Label5DblClick(QObject *sender);
    // The About page's how-to text says how to reach the author.
    void Label7Click(QObject *sender);

private:
    QString findControls();

    QString loadError_;
};

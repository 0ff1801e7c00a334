#pragma once

#include <QDialog>

/// Who made the program and a disclaimer on the data; opened modally from the main window.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent);
};

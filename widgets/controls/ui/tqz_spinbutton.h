#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons beside an edit (up above, down below). It never
// takes the focus, so the edit it serves stays focused while it is clicked;
// holding a button repeats the click.
class TQZ_SpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit TQZ_SpinButton(QWidget *parent = nullptr);

    QToolButton *UpButton;
    QToolButton *DownButton;

signals:
    void UpClick();
    void DownClick();
};

#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window of Quendra: an MDI frame whose menus and actions the
// subsystems fill.
class TMainF : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainF(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea;
};

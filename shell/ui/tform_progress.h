#pragma once

#include "shell/baranimation.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QTimer;

// The panel with the endless bar of a wait window.
class TAnimationPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TAnimationPanel(QWidget *parent = nullptr);
    void starten();
    void anhalten();
    bool laeuft() const;
    const qz::BarAnimation &animation() const { return m_animation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qz::BarAnimation m_animation;
    QTimer *m_timer;
    bool m_running = false;
};

// The wait window: "Bitte warten!", one line of message and the endless
// bar. Callers create it, set Meldung, show it and call Form_Aktivieren.
// The bar is drawn from a timer of the window's own thread every 25 ms.
class TForm_Progress : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Progress(QWidget *owner = nullptr);
    ~TForm_Progress() override;

    QString Meldung;

    void Form_Aktivieren();

    QLabel *Label1;
    TAnimationPanel *Panel1;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

// The one global wait window of the routine pair.
void Progress_Anzeigen(QWidget *owner, const QString &message);
void Progress_Schliessen();
TForm_Progress *Progress_Fenster();

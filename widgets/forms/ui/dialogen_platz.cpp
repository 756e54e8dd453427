/*
 * Hides a window while a foreign modal window blocks it and brings it back to its old place
 * afterwards. An event filter on the window reacts to the block and unblock events and remembers
 * in between whether it did the hiding.
 */
#include "widgets/forms/ui/dialogen_platz.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QWidget>
#include <QWindow>

namespace {

class Platzmacher final : public QObject
{
public:
    explicit Platzmacher(QWidget *fenster)
        : QObject(fenster)
        , m_fenster(fenster)
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        if (objekt != m_fenster)
            return false;
        switch (e->type()) {
        case QEvent::WindowBlocked:
            if (m_fenster->isVisible() && !Eigener_Dialog()) {
                m_ort = m_fenster->pos();
                m_versteckt = true;
                m_fenster->hide();
            }
            break;
        case QEvent::WindowUnblocked:
            // Only a window hidden here is shown again; show() sends a Show event through this
            // filter, which clears m_versteckt.
            if (m_versteckt) {
                m_fenster->show();
                // (where it stood: a window that moves itself when shown
                // stays put)
                m_fenster->move(m_ort);
            }
            break;
        case QEvent::Show:
            // shown again by the program meanwhile: it is its own
            m_versteckt = false;
            break;
        default: break;
        }
        // The events are only watched: false passes them on to the window.
        return false;
    }

private:
    // Walks from the current modal window up its transient parents; reaching the watched window
    // means the dialog belongs to it.
    bool Eigener_Dialog() const
    {
        const QWindow *eigenes = m_fenster->windowHandle();
        for (const QWindow *w = QGuiApplication::modalWindow(); w; w = w->transientParent())
            if (w == eigenes)
                return true;
        return false;
    }

    QWidget *m_fenster;
    bool m_versteckt = false;
    QPoint m_ort;
};

} // namespace

void Dialogen_Platz_Machen(QWidget *wartefenster)
{
    // The window is the filter's parent and deletes it.
    new Platzmacher(wartefenster);
}

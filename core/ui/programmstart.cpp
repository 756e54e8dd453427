/*
 * Surrounds one program run with application-wide settings and two installed services; the
 * QApplication must already exist, since the translator is attached to it and lauf runs inside it.
 */
#include "core/ui/programmstart.h"

#include "core/dialogs.h"
#include "core/ui/messageboxdialogs.h"
#include "core/ui/qtuebersetzung.h"
#include "core/waitcursor.h"
#include "platform/text/germanlocale.h"

#include <QApplication>

namespace qz {

int Programm_Ausfuehren(const QString &name, const QIcon &symbol, const std::function<int()> &lauf)
{
    QApplication::setApplicationName(name);
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    QApplication::setWindowIcon(symbol);
    Qt_Uebersetzung_Laden();
    // Qt's own controls (spin boxes, calendars) speak German numbers and
    // dates, whatever locale the desktop session has
    QLocale::setDefault(qz::text::germanLocale());
    MessageBoxDialogs dialoge;
    Dialogs::install(&dialoge);
    // Qt stacks override cursors, so each call with true needs a matching call with false.
    WaitCursor::install([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    const int ergebnis = lauf();
    // The services are removed while dialoge still exists, because Dialogs was given the address
    // of this local object.
    WaitCursor::install(nullptr);
    Dialogs::install(nullptr);
    return ergebnis;
}

} // namespace qz

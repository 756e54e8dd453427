#include "core/ui/programmstart.h"

#include "core/dialogs.h"
#include "core/ui/messageboxdialogs.h"
#include "core/ui/qtuebersetzung.h"
#include "core/waitcursor.h"

#include <QApplication>

namespace qz {

int Programm_Ausfuehren(const QString &name, const QIcon &symbol, const std::function<int()> &lauf)
{
    QApplication::setApplicationName(name);
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    QApplication::setWindowIcon(symbol);
    Qt_Uebersetzung_Laden();
    MessageBoxDialogs dialoge;
    Dialogs::install(&dialoge);
    WaitCursor::install([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    const int ergebnis = lauf();
    WaitCursor::install(nullptr);
    Dialogs::install(nullptr);
    return ergebnis;
}

} // namespace qz

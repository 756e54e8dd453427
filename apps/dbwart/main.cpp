#include "core/dialogs.h"
#include "core/ui/messageboxdialogs.h"
#include "core/ui/qtuebersetzung.h"
#include "core/waitcursor.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/ui/tform_dbwart.h"
#include "platform/firebird/terminationsignal.h"
#include "widgets/controls/ui/programmsymbol.h"

#include <QApplication>

// The administration tool: the database server and both databases of
// Quendra, administered as SYSDBA behind the tool's access password.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DBWart"));
    QApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    QApplication::setWindowIcon(qz::Programmsymbol());
    qz::Qt_Uebersetzung_Laden();
    qz::MessageBoxDialogs dialoge;
    qz::Dialogs::install(&dialoge);
    qz::WaitCursor::install([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    int ergebnis = 0;
    {
        qz::dbwart::TDM_DBWart dm;
        qz::dbwart::TForm_DBWart fenster(dm);
        if (fenster.Zugang_Pruefen()) {
            // logout or kill: the window closes the ordinary way
            qz::fb::interceptTerminationSignals([] { QApplication::closeAllWindows(); });
            fenster.show();
            ergebnis = QApplication::exec();
        }
    }
    qz::WaitCursor::install(nullptr);
    qz::Dialogs::install(nullptr);
    return ergebnis;
}

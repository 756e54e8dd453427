#include "core/dialogs.h"
#include "core/ui/messageboxdialogs.h"
#include "core/ui/qtuebersetzung.h"
#include "core/waitcursor.h"
#include "indexupdater/ui/tfrm_mainindexnachtrag.h"
#include "platform/firebird/terminationsignal.h"
#include "widgets/controls/ui/programmsymbol.h"

#include <QApplication>
#include <QCursor>

// The index updater: loads the shipped building price index series into the
// three index tables of a Quendra or Talvo/Vossik database.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Indexnachtrag"));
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
        qz::indexupdater::Tfrm_MainIndexnachtrag fenster;
        // "--entwickler": the developer mode that reads the index workbook
        fenster.setEntwicklermodus(QApplication::arguments().contains(QStringLiteral("--entwickler")));
        // logout or kill: the window closes the ordinary way (commit, disconnect)
        qz::fb::interceptTerminationSignals([] { QApplication::closeAllWindows(); });
        fenster.show();
        ergebnis = QApplication::exec();
    }
    qz::WaitCursor::install(nullptr);
    qz::Dialogs::install(nullptr);
    return ergebnis;
}

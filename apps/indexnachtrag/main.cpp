#include "core/ui/fensterschliessen.h"
#include "core/ui/programmstart.h"
#include "indexupdater/ui/tfrm_mainindexnachtrag.h"
#include "platform/firebird/terminationsignal.h"
#include "widgets/controls/ui/programmsymbol.h"

#include <QApplication>

// The index updater: loads the shipped building price index series into the
// three index tables of a Quendra or Talvo/Vossik database.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return qz::Programm_Ausfuehren(QStringLiteral("Indexnachtrag"), qz::Programmsymbol(), [] {
        qz::indexupdater::Tfrm_MainIndexnachtrag fenster;
        // "--entwickler": the developer mode that reads the index workbook
        fenster.setEntwicklermodus(QApplication::arguments().contains(QStringLiteral("--entwickler")));
        // logout or kill: the window closes the ordinary way (commit, disconnect)
        qz::fb::interceptTerminationSignals([] { qz::Fenster_Von_Oben_Schliessen(); });
        fenster.show();
        return QApplication::exec();
    });
}

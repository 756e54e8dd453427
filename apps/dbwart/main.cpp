#include "core/ui/fensterschliessen.h"
#include "core/ui/programmstart.h"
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
    return qz::Programm_Ausfuehren(QStringLiteral("DBWart"), qz::Programmsymbol(), [] {
        qz::dbwart::TDM_DBWart dm;
        qz::dbwart::TForm_DBWart fenster(dm);
        if (!fenster.Zugang_Pruefen())
            return 0;
        // logout or kill: the windows close the ordinary way, from the top
        qz::fb::interceptTerminationSignals([] { qz::Fenster_Von_Oben_Schliessen(); });
        fenster.show();
        return QApplication::exec();
    });
}

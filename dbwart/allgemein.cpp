#include "dbwart/allgemein.h"

#include "core/db_utils.h"
#include "platform/data/dataset.h"
#include "platform/firebird/transaction.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace qz::dbwart {

QString Ordner_Mit_Trenner(const QString &ordner, bool remote, bool unix)
{
    if (ordner.isEmpty() || ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\')))
        return ordner;
    const bool backslash =
        !unix && (remote || (ordner.contains(QLatin1Char('\\')) && !ordner.contains(QLatin1Char('/'))));
    return ordner + (backslash ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString Datenbankname(const QString &ordner, const QString &datei, bool remote, const QString &server, bool unix)
{
    const QString name = Ordner_Mit_Trenner(ordner, remote, unix) + datei;
    return remote ? server.trimmed() + QLatin1Char(':') + name : name;
}

QString Standard_Sicherungsdatei(const QString &ordner, const QString &datei, bool remote, bool unix)
{
    const int punkt = datei.lastIndexOf(QLatin1Char('.'));
    return Ordner_Mit_Trenner(ordner, remote, unix) + (punkt < 0 ? datei : datei.left(punkt)) + QStringLiteral(".GBK");
}

void Warte_Millisekunden(int millisekunden)
{
    QDeadlineTimer ende(millisekunden);
    while (!ende.hasExpired()) {
        auto *app = QCoreApplication::instance();
        if (!app || QCoreApplication::closingDown())
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void Eigenen_Datensatz_Oeffnen(data::DataSet &ds, fb::Transaction &tr)
{
    if (tr.isActive())
        tr.rollback();
    tr.start();
    ds.open();
    ds.first();
}

void Eigenen_Datensatz_Schliessen(data::DataSet &ds, fb::Transaction &tr)
{
    if (!ds.isActive())
        return;
    Post_DataSet(ds);
    ds.close();
    if (tr.isActive())
        tr.commit();
}

} // namespace qz::dbwart

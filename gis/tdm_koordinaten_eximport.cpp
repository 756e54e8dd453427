#include "gis/tdm_koordinaten_eximport.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>

namespace {

// the wait window for the time of a run
struct Warten {
    Warten(qz::Wartedienst &w, const QString &text)
        : w(w)
    {
        w.Show_Warten(text);
    }
    ~Warten() { w.Close_Warten(); }
    qz::Wartedienst &w;
};

QString koord_format(double wert, int stellen)
{
    QString muster = QStringLiteral("0");
    if (stellen > 0)
        muster += QLatin1Char('.') + QString(stellen, QLatin1Char('0'));
    return qz::text::formatFloat(muster, wert);
}

double koord_zahl(const QString &text)
{
    double v = 0;
    if (!qz::text::strToFloat(text, v))
        throw qz::EConvertError(QStringLiteral("\"%1\" ist keine gültige Gleitkommazahl.").arg(text));
    return v;
}

} // namespace

TDM_Koordinaten_ExImport::TDM_Koordinaten_ExImport(qz::Datenbankdienst &Datenbank, qz::Vertragssitzung &Vertrag,
                                                   qz::Wartedienst &Warten)
    : m_datenbank(Datenbank)
    , m_vertrag(Vertrag)
    , m_warten(Warten)
{ }

QString TDM_Koordinaten_ExImport::Exportdatei(const QString &Gewaehlt)
{
    return Gewaehlt.endsWith(QStringLiteral(".csv")) ? Gewaehlt : Gewaehlt + QStringLiteral(".csv");
}

QString TDM_Koordinaten_ExImport::Exportzeile(qint64 ID, double Rechts, double Hoch, int Nachkommastellen,
                                              const QString &Trenner)
{
    return QString::number(ID) + Trenner + koord_format(Rechts, Nachkommastellen) + Trenner
           + koord_format(Hoch, Nachkommastellen);
}

bool TDM_Koordinaten_ExImport::Exportiere_Koordinaten(const QString &Datei, int Nachkommastellen,
                                                      const QString &Trenner)
{
    try {
        Warten warten(m_warten, QStringLiteral("Daten werden exportiert"));
        std::unique_ptr<qz::fb::Transaction> t = m_datenbank.Create_IBTransaction();
        qz::fb::Statement s(&m_datenbank.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("SELECT ID, GK_R, GK_H\nFROM FLURSTUECKE"));
        QString text;
        for (s.execute(); !s.eof(); s.next())
            text += Exportzeile(s.asInteger(0), s.isNull(1) ? 0 : s.asDouble(1), s.isNull(2) ? 0 : s.asDouble(2),
                                Nachkommastellen, Trenner)
                    + QStringLiteral("\r\n");
        s.close();
        QSaveFile f(Exportdatei(Datei));
        QStringEncoder ansi(QStringConverter::Latin1);
        if (!f.open(QIODevice::WriteOnly) || f.write(ansi(text)) < 0 || !f.commit())
            throw qz::Exception(f.errorString());
    } catch (const std::exception &) {
        qz::MessageDlg(QStringLiteral("Fehler beim Export!"), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    qz::MessageDlg(QStringLiteral("Export erfolgreich durchgeführt!"), qz::MessageType::Information,
                   qz::DialogButton::Ok);
    return true;
}

bool TDM_Koordinaten_ExImport::Importiere_Koordinaten(const QString &Datei, int Nachkommastellen,
                                                      const QString &Trenner, bool Dezimalkomma)
{
    // each line commits: an open contract's unsaved work must not go with it
    if (m_vertrag.Offene_Vertrags_ID() != -1) {
        qz::MessageDlg(QStringLiteral("Der Import ist nicht möglich, solange ein Vertrag geöffnet ist. Bitte "
                                      "schließen Sie zuerst den Vertrag."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return false;
    }
    try {
        Warten warten(m_warten, QStringLiteral("Daten werden importiert"));
        QFile f(Datei);
        if (!f.open(QIODevice::ReadOnly))
            throw qz::Exception(f.errorString());
        QStringDecoder ansi(QStringConverter::Latin1);
        const QString inhalt = ansi(f.readAll());
        QStringList zeilen = inhalt.split(QLatin1Char('\n'));
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        std::unique_ptr<qz::fb::Transaction> t = m_datenbank.Create_IBTransaction();
        qz::fb::Statement s(&m_datenbank.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("UPDATE FLURSTUECKE\nSET GK_R = :GK_R, \nGK_H = :GK_H\nWHERE ID = :ID"));
        for (QString zeile : zeilen) {
            if (zeile.trimmed().isEmpty())
                continue;
            if (zeile.endsWith(QLatin1Char('\r')))
                zeile.chop(1);
            const qsizetype a = zeile.indexOf(Trenner);
            const qsizetype b = a < 0 ? -1 : zeile.indexOf(Trenner, a + Trenner.size());
            if (a < 0 || b < 0)
                throw qz::Exception(QStringLiteral("Zeile ohne Trennzeichen: %1").arg(zeile));
            const QString id = zeile.left(a);
            QString rechts = zeile.mid(a + Trenner.size(), b - a - Trenner.size());
            QString hoch = zeile.mid(b + Trenner.size());
            if (Dezimalkomma) {
                for (QString *feld : {&rechts, &hoch})
                    if (const qsizetype p = feld->indexOf(QLatin1Char('.')); p >= 0)
                        (*feld)[p] = QLatin1Char(',');
            }
            qint64 nummer = 0;
            if (!qz::text::strToInt(id, nummer))
                throw qz::EConvertError(QStringLiteral("\"%1\" ist kein gültiger Integerwert.").arg(id));
            const auto stellen = static_cast<qint16>(Nachkommastellen);
            s.param(QStringLiteral("GK_R")).setAsFloat(double(Runden(stellen, koord_zahl(rechts))));
            s.param(QStringLiteral("GK_H")).setAsFloat(double(Runden(stellen, koord_zahl(hoch))));
            s.param(QStringLiteral("ID")).setAsInteger(nummer);
            if (!t->isActive())
                t->start();
            s.execute();
            // every line by itself
            t->commitRetaining();
        }
    } catch (const std::exception &) {
        qz::MessageDlg(QStringLiteral("Fehler beim Import!"), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    qz::MessageDlg(QStringLiteral("Import erfolgreich durchgeführt!"), qz::MessageType::Information,
                   qz::DialogButton::Ok);
    return true;
}

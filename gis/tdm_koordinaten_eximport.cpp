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

// A text field of the export: in double quotes (a quote doubled) when it
// holds the separator or a quote.
QString koord_text(const QString &text, const QString &trenner)
{
    if (!text.contains(trenner) && !text.contains(QLatin1Char('"')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A line split at the separator; a field in double quotes may hold it.
QStringList koord_felder(const QString &zeile, const QString &trenner)
{
    QStringList felder;
    QString feld;
    bool zitat = false;
    for (qsizetype i = 0; i < zeile.size();) {
        const QChar c = zeile[i];
        if (c == QLatin1Char('"')) {
            if (zitat && i + 1 < zeile.size() && zeile[i + 1] == QLatin1Char('"')) {
                feld += c;
                i += 2;
                continue;
            }
            zitat = !zitat;
            ++i;
        } else if (!zitat && QStringView(zeile).mid(i).startsWith(trenner)) {
            felder << feld;
            feld.clear();
            i += trenner.size();
        } else {
            feld += c;
            ++i;
        }
    }
    felder << feld;
    return felder;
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

QStringList TDM_Koordinaten_ExImport::Exportspalten()
{
    return {QStringLiteral("ID"),      QStringLiteral("Vertrag"),   QStringLiteral("Gemarkung"),
            QStringLiteral("Flur"),    QStringLiteral("Flurstück"), QStringLiteral("Rechtswert"),
            QStringLiteral("Hochwert")};
}

QString TDM_Koordinaten_ExImport::Exportzeile(qint64 ID, const QStringList &Flurstueck, const QVariant &Rechts,
                                              const QVariant &Hoch, int Nachkommastellen, const QString &Trenner)
{
    QStringList felder {QString::number(ID)};
    for (const QString &text : Flurstueck)
        felder << koord_text(text, Trenner);
    for (const QVariant *wert : {&Rechts, &Hoch})
        felder << (wert->isNull() ? QString() : koord_format(wert->toDouble(), Nachkommastellen));
    return felder.join(Trenner);
}

bool TDM_Koordinaten_ExImport::Exportiere_Koordinaten(const QString &Datei, int Nachkommastellen,
                                                      const QString &Trenner)
{
    try {
        Warten warten(m_warten, QStringLiteral("Daten werden exportiert"));
        std::unique_ptr<qz::fb::Transaction> t = m_datenbank.Create_IBTransaction();
        qz::fb::Statement s(&m_datenbank.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("SELECT F.ID, V.REG_NR_STR, V.REG_JAHR, F.GEMARKUNG, F.FLUR, F.FLURSTUCK_1, "
                                "F.FLURSTUCK_2, F.GK_R, F.GK_H\nFROM FLURSTUECKE F\nLEFT JOIN GRUNDBUCH G ON G.ID = "
                                "F.ID_GRUNDBUCH\nLEFT JOIN VERTRAGSDATEN V ON V.ID = G.ID_VERTRAGSDATEN\nORDER BY "
                                "V.REG_JAHR, V.REG_NR, F.ID"));
        QString text = Exportspalten().join(Trenner) + QStringLiteral("\r\n");
        auto feld = [&s](int i) { return s.isNull(i) ? QString() : s.value(i).toString().trimmed(); };
        for (s.execute(); !s.eof(); s.next()) {
            const QString vertrag = feld(1).isEmpty() ? QString() : feld(1) + QLatin1Char('/') + feld(2);
            const QString flurstueck = feld(6).isEmpty() ? feld(5) : feld(5) + QLatin1Char('/') + feld(6);
            text += Exportzeile(s.asInteger(0), {vertrag, feld(3), feld(4), flurstueck}, s.value(7), s.value(8),
                                Nachkommastellen, Trenner)
                    + QStringLiteral("\r\n");
        }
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
        for (QString &zeile : zeilen)
            if (zeile.endsWith(QLatin1Char('\r')))
                zeile.chop(1);
        zeilen.removeIf([](const QString &z) { return z.trimmed().isEmpty(); });
        // a file of the export: its columns by their headings
        int spalteId = -1, spalteRechts = -1, spalteHoch = -1;
        if (!zeilen.isEmpty()) {
            const QStringList kopf = koord_felder(zeilen.first(), Trenner);
            if (kopf.value(0).trimmed().compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0) {
                spalteId = 0;
                spalteRechts = int(kopf.indexOf(QStringLiteral("Rechtswert")));
                spalteHoch = int(kopf.indexOf(QStringLiteral("Hochwert")));
                if (spalteRechts < 0 || spalteHoch < 0)
                    throw qz::Exception(QStringLiteral("Die Spalten Rechtswert und Hochwert fehlen."));
                zeilen.removeFirst();
            }
        }
        for (const QString &zeile : zeilen) {
            QString id, rechts, hoch;
            if (spalteId >= 0) {
                const QStringList felder = koord_felder(zeile, Trenner);
                id = felder.value(spalteId).trimmed();
                rechts = felder.value(spalteRechts).trimmed();
                hoch = felder.value(spalteHoch).trimmed();
                // a parcel the GIS has no coordinates for keeps its own
                if (rechts.isEmpty() && hoch.isEmpty())
                    continue;
            } else {
                const qsizetype a = zeile.indexOf(Trenner);
                const qsizetype b = a < 0 ? -1 : zeile.indexOf(Trenner, a + Trenner.size());
                if (a < 0 || b < 0)
                    throw qz::Exception(QStringLiteral("Zeile ohne Trennzeichen: %1").arg(zeile));
                id = zeile.left(a);
                rechts = zeile.mid(a + Trenner.size(), b - a - Trenner.size());
                hoch = zeile.mid(b + Trenner.size());
            }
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

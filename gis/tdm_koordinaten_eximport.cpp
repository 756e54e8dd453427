#include "gis/tdm_koordinaten_eximport.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/zieldatei.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringConverter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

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
    // the rule of the save dialog, which asked about this very name
    return qz::Mit_Endung(Gewaehlt, QStringLiteral("csv"));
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
        const QString ziel = Exportdatei(Datei);
        QSaveFile f(ziel);
        QStringEncoder ansi(QStringConverter::Latin1);
        if (!f.open(QIODevice::WriteOnly) || f.write(ansi(text)) < 0) {
            const int fehlernummer = errno;
            throw qz::Exception(qz::Schreibfehler_Text(ziel, f.errorString(), fehlernummer));
        }
        if (!f.commit())
            throw qz::Exception(qz::Schreibfehler_Text(ziel, f.errorString(), errno));
    } catch (const std::exception &e) {
        qz::MessageDlg(QStringLiteral("Fehler beim Export!\r\n") + qz::Meldung_Von(e), qz::MessageType::Error,
                       qz::DialogButton::Ok);
        return false;
    }
    qz::MessageDlg(QStringLiteral("Export erfolgreich durchgeführt!"), qz::MessageType::Information,
                   qz::DialogButton::Ok);
    return true;
}

QString TDM_Koordinaten_ExImport::Nachkommastellen_Lesen(const QString &Text, int &Stellen)
{
    bool ok = false;
    Stellen = Text.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("\"%1\" ist kein gültiger Integerwert.").arg(Text);
    if (Stellen < 0 || Stellen > kHoechsteNachkommastellen)
        return QStringLiteral("Die Anzahl der Nachkommastellen muss zwischen 0 und %1 liegen: %2 Stellen würden die "
                              "Koordinaten %3.")
            .arg(kHoechsteNachkommastellen)
            .arg(Stellen)
            .arg(Stellen < 0 ? QStringLiteral("auf Zehner oder Hunderter runden")
                             : QStringLiteral("genauer angeben, als eine Zahl sie hält"));
    return QString();
}

namespace {

// A line of the import as it will be written.
struct Koordinatenzeile {
    qint64 ID = 0;
    double Rechts = 0;
    double Hoch = 0;
};

// The most digits a coordinate has before its decimal point (a UTM easting
// with its zone, 32 500 000): a larger one, or 0, names no place.
constexpr double kKoordinatengrenze = 1e8;

// The number of a coordinate field, or why it is none: a text that is no
// number, a negative one (Gauss-Krueger eastings and northings are not), 0
// or one beyond any place.
QString koord_lesen(const QString &text, const char *name, int stellen, double &wert)
{
    double v = 0;
    if (!qz::text::strToFloat(text, v) || !std::isfinite(v))
        return QStringLiteral("der %1 \"%2\" ist keine Zahl").arg(QString::fromLatin1(name), text);
    if (v < 0)
        return QStringLiteral("der %1 %2 ist negativ, Koordinaten sind es nie").arg(QString::fromLatin1(name), text);
    if (v == 0)
        return QStringLiteral("der %1 %2 ist 0 und bezeichnet keinen Ort").arg(QString::fromLatin1(name), text);
    if (v >= kKoordinatengrenze)
        return QStringLiteral("der %1 %2 ist größer als jede Koordinate (höchstens 8 Stellen vor dem Komma)")
            .arg(QString::fromLatin1(name), text);
    try {
        wert = double(Runden(static_cast<qint16>(stellen), v));
    } catch (const std::exception &) {
        // so many decimals leave no whole number for the rounding
        return QStringLiteral("der %1 %2 lässt sich nicht auf %3 Nachkommastellen runden")
            .arg(QString::fromLatin1(name), text)
            .arg(stellen);
    }
    return QString();
}

// What the import found in the lines: the first twenty lines of a kind with
// their reasons, all of them counted (a file of a million bad lines is not
// kept line by line).
struct Koordinatenliste {
    QList<std::pair<int, QString>> zeilen;
    qint64 anzahl = 0;
    void operator<<(std::pair<int, QString> z)
    {
        ++anzahl;
        if (zeilen.size() < kGezeigt)
            zeilen << std::move(z);
    }
    static constexpr qsizetype kGezeigt = 20;
};

// The lines of a list with their line numbers, the first twenty.
QString koord_liste(const Koordinatenliste &liste)
{
    QStringList text;
    for (const auto &[zeile, grund] : liste.zeilen)
        text << QStringLiteral("Zeile %1: %2.").arg(zeile).arg(grund);
    if (liste.anzahl > liste.zeilen.size())
        text << QStringLiteral("… und %1 weitere.")
                    .arg(QLocale(QLocale::German).toString(liste.anzahl - liste.zeilen.size()));
    return text.join(QStringLiteral("\r\n"));
}

QString koord_anzahl(qint64 n)
{
    return n == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(QLocale(QLocale::German).toString(n));
}

// Reads the lines of the file one at a time: a file of the export by its
// headings, else lines of key, easting and northing. Each line that holds a
// parcel's coordinates goes to `zeile`; the others to the lists.
struct Koordinatenleser {
    QString Trenner;
    int Nachkommastellen = 0;
    bool Dezimalkomma = false;
    Koordinatenliste abgewiesen, uebersprungen;

    void lesen(QFile &f, const std::function<void(int nummer, const Koordinatenzeile &z)> &zeile)
    {
        int spalteId = -1, spalteRechts = -1, spalteHoch = -1;
        bool kopfGesucht = false;
        int nummer = 0;
        bool ende = false;
        qz::Lesegrenzen::Je_Zeile(f, false, [&](QByteArrayView roh) {
            ++nummer;
            if (ende)
                return;
            const QString text = QString::fromLatin1(roh);
            if (text.trimmed().isEmpty())
                return;
            // a file of the export: its columns by their headings
            if (!kopfGesucht) {
                kopfGesucht = true;
                const QStringList kopf = koord_felder(text, Trenner);
                if (kopf.value(0).trimmed().compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0) {
                    spalteId = 0;
                    spalteRechts = int(kopf.indexOf(QStringLiteral("Rechtswert")));
                    spalteHoch = int(kopf.indexOf(QStringLiteral("Hochwert")));
                    if (spalteRechts < 0 || spalteHoch < 0) {
                        abgewiesen << std::pair {nummer, QStringLiteral("die Spalten Rechtswert und Hochwert fehlen")};
                        ende = true;
                    }
                    return;
                }
            }
            QString id, rechts, hoch;
            if (spalteId >= 0) {
                const QStringList felder = koord_felder(text, Trenner);
                if (felder.size() <= std::max(spalteRechts, spalteHoch)) {
                    abgewiesen << std::pair {nummer,
                                             QStringLiteral("die Zeile hat %1 Felder, die Überschrift nennt %2; "
                                                            "die Zeile ist unvollständig")
                                                 .arg(felder.size())
                                                 .arg(std::max(spalteRechts, spalteHoch) + 1)};
                    return;
                }
                id = felder.value(spalteId).trimmed();
                rechts = felder.value(spalteRechts).trimmed();
                hoch = felder.value(spalteHoch).trimmed();
                // a parcel the GIS has no coordinates for keeps its own
                if (rechts.isEmpty() && hoch.isEmpty()) {
                    uebersprungen << std::pair {
                        nummer, QStringLiteral("ohne Koordinaten, das Flurstück %1 behält seine").arg(id)};
                    return;
                }
            } else {
                const qsizetype a = text.indexOf(Trenner);
                const qsizetype b = a < 0 ? -1 : text.indexOf(Trenner, a + Trenner.size());
                if (a < 0 || b < 0) {
                    abgewiesen << std::pair {
                        nummer, QStringLiteral("die Zeile hat keine drei durch \"%1\" getrennten Felder").arg(Trenner)};
                    return;
                }
                id = text.left(a);
                rechts = text.mid(a + Trenner.size(), b - a - Trenner.size());
                hoch = text.mid(b + Trenner.size());
            }
            if (Dezimalkomma) {
                for (QString *feld : {&rechts, &hoch})
                    if (const qsizetype p = feld->indexOf(QLatin1Char('.')); p >= 0)
                        (*feld)[p] = QLatin1Char(',');
            }
            Koordinatenzeile z;
            QString grund;
            if (!qz::text::strToInt(id, z.ID) || z.ID < 0 || z.ID > std::numeric_limits<qint32>::max())
                grund = QStringLiteral("\"%1\" ist keine Flurstücks-ID").arg(id);
            if (grund.isEmpty())
                grund = koord_lesen(rechts, "Rechtswert", Nachkommastellen, z.Rechts);
            if (grund.isEmpty())
                grund = koord_lesen(hoch, "Hochwert", Nachkommastellen, z.Hoch);
            if (!grund.isEmpty())
                abgewiesen << std::pair {nummer, grund};
            else
                zeile(nummer, z);
        });
    }
};

} // namespace

bool TDM_Koordinaten_ExImport::Importiere_Koordinaten(const QString &Datei, int Nachkommastellen,
                                                      const QString &Trenner, bool Dezimalkomma)
{
    if (Nachkommastellen < 0 || Nachkommastellen > kHoechsteNachkommastellen) {
        int stellen = 0;
        qz::MessageDlg(Nachkommastellen_Lesen(QString::number(Nachkommastellen), stellen), qz::MessageType::Error,
                       qz::DialogButton::Ok);
        return false;
    }
    // an open contract's unsaved work must not go with the import's commit
    if (m_vertrag.Offene_Vertrags_ID() != -1) {
        qz::MessageDlg(QStringLiteral("Der Import ist nicht möglich, solange ein Vertrag geöffnet ist. Bitte "
                                      "schließen Sie zuerst den Vertrag."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return false;
    }
    const QString name = QFileInfo(Datei).fileName();
    std::optional<Warten> warten;
    warten.emplace(m_warten, QStringLiteral("Daten werden importiert"));
    QFile f(Datei);
    // the file's limits are checked before a line is read
    const char trenner = Trenner.size() == 1 && Trenner.at(0).unicode() < 0x80 ? char(Trenner.at(0).unicode()) : 0;
    try {
        if (!f.open(QIODevice::ReadOnly))
            throw qz::Exception(
                QStringLiteral("Die Datei \"%1\" lässt sich nicht lesen: %2").arg(name, f.errorString()));
        qz::Lesegrenzen::Pruefe_Textdatei(f, trenner);
    } catch (const qz::Exception &e) {
        warten.reset();
        qz::MessageDlg(e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }

    // every line read and checked before anything is written, one line at a
    // time; nothing is kept of a line that fits (the second pass reads the
    // file again to write it)
    Koordinatenleser pruefung {Trenner, Nachkommastellen, Dezimalkomma, {}, {}};
    qint64 zeilen = 0;
    pruefung.lesen(f, [&zeilen](int, const Koordinatenzeile &) { ++zeilen; });
    // an empty file (or one of headings alone) changes nothing and says so
    if (pruefung.abgewiesen.anzahl == 0 && zeilen == 0 && pruefung.uebersprungen.anzahl == 0) {
        warten.reset();
        qz::MessageDlg(QStringLiteral("Die Datei \"%1\" enthält keine Zeilen mit Koordinaten; keine Koordinate wurde "
                                      "geändert.")
                           .arg(name),
                       qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    if (pruefung.abgewiesen.anzahl > 0) {
        warten.reset();
        qz::MessageDlg(
            QStringLiteral("Fehler beim Import!\r\nDie Datei \"%1\" wurde nicht übernommen, keine Koordinate "
                           "wurde geändert: %2 abgewiesen.\r\n\r\n%3")
                .arg(name, koord_anzahl(pruefung.abgewiesen.anzahl), koord_liste(pruefung.abgewiesen)),
            qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }

    // all lines in one transaction: the file is taken whole or not at all
    Koordinatenleser schreiben {Trenner, Nachkommastellen, Dezimalkomma, {}, {}};
    qint64 uebernommen = 0;
    int zeile = 0;
    QString fehler;
    try {
        std::unique_ptr<qz::fb::Transaction> t = m_datenbank.Create_IBTransaction();
        qz::fb::Statement s(&m_datenbank.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("UPDATE FLURSTUECKE\nSET GK_R = :GK_R, \nGK_H = :GK_H\nWHERE ID = :ID"));
        t->start();
        if (!f.seek(0))
            throw qz::Exception(f.errorString());
        schreiben.lesen(f, [&](int nummer, const Koordinatenzeile &z) {
            zeile = nummer;
            s.param(QStringLiteral("GK_R")).setAsFloat(z.Rechts);
            s.param(QStringLiteral("GK_H")).setAsFloat(z.Hoch);
            s.param(QStringLiteral("ID")).setAsInteger(z.ID);
            s.execute();
            if (s.rowsAffected() == 0)
                schreiben.uebersprungen << std::pair {
                    nummer, QStringLiteral("ein Flurstück mit der ID %1 gibt es nicht").arg(z.ID)};
            else
                ++uebernommen;
        });
        // the file changed between the two readings
        if (schreiben.abgewiesen.anzahl > 0)
            fehler = QStringLiteral("die Datei hat sich während des Imports geändert");
        if (fehler.isEmpty())
            t->commit();
        else
            t->rollback();
    } catch (const std::exception &e) {
        const auto *db = dynamic_cast<const qz::fb::Error *>(&e);
        fehler = db ? db->germanMessage() : qz::Meldung_Von(e);
    }
    if (!fehler.isEmpty()) {
        warten.reset();
        qz::MessageDlg(QStringLiteral("Fehler beim Import!\r\nDie Datei \"%1\" wurde nicht übernommen, keine "
                                      "Koordinate wurde geändert.\r\n\r\nZeile %2: %3")
                           .arg(name)
                           .arg(zeile)
                           .arg(fehler),
                       qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    warten.reset();
    // the lines without coordinates and those of unknown parcels, in the
    // order of the file: the writing pass read every line again and met
    // both (the checking pass counted the former once already)
    Koordinatenliste uebersprungen = std::move(schreiben.uebersprungen);
    std::sort(uebersprungen.zeilen.begin(), uebersprungen.zeilen.end());
    QString meldung =
        QStringLiteral("Import erfolgreich durchgeführt!\r\nDatei \"%1\": %2 übernommen, %3 übersprungen, "
                       "keine abgewiesen.")
            .arg(name, koord_anzahl(uebernommen), koord_anzahl(uebersprungen.anzahl));
    if (uebersprungen.anzahl > 0)
        meldung += QStringLiteral("\r\n\r\n") + koord_liste(uebersprungen);
    qz::MessageDlg(meldung, qz::MessageType::Information, qz::DialogButton::Ok);
    return true;
}

/*
 * Copies parcel data from the ALB source into the contract's datasets, using SQL statements kept
 * in the settings. Fuelle_Flurstueck turns one search row into one parcel row; position and use
 * come from that row or, where it lacks the column, from a lookup with the row's f_KEY. Lookups go
 * through Nachschlag, which sets and checks the statement and connects when needed, before p_KEY
 * is set and the rows are read. Lese_Lage and Lese_Nutzung write into the current parcel row, so
 * it must be appended before they run. Geschuetzt turns a failing lookup into a protocol line, and
 * the parcel is still taken.
 */
#include "cadastre/tdm_alb_odbc.h"

#include "cadastre/enutzkeyexception.h"
#include "cadastre/tdatenmenge_offen.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/einstellungswerte.h"
#include "core/geheimablage.h"
#include "core/qz_allgemein.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/odbc/verbindungsfehler.h"

#include <QLocale>

namespace {

const QString kPruefen = QStringLiteral("Bitte überprüfen Sie die ALB-Einstellungen.");

qz::data::Field &alb_feld(qz::data::DataSet &ds, const char *name)
{
    return ds.fieldByName(QString::fromLatin1(name));
}

// A text into a column of the contract, cut to the column's width.
void alb_text(qz::data::DataSet &ds, const char *name, const QString &wert)
{
    qz::data::Field &f = alb_feld(ds, name);
    // An empty text clears the field, so a value already there does not survive.
    if (wert.isEmpty()) {
        f.clear();
        return;
    }
    // A size of 0 gives no width to cut to, so the text then goes in whole.
    f.setAsString(f.size() > 0 ? wert.left(f.size()) : wert);
}

// A number the source delivers as text ("123.45", also "123,45").
double alb_zahl(const QString &text, const char *spalte)
{
    // The C locale is tried first and the German one only when it fails: "123.45" is read at once,
    // while "1.234,5" fails in C and becomes 1234.5 in German. An empty text fails in both and
    // raises the error, so callers sort out blanks beforehand.
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        v = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    if (!ok)
        throw qz::EConvertError(
            QStringLiteral("\"%1\" ist kein gültiger Wert für %2.").arg(text, QString::fromLatin1(spalte)));
    return v;
}

void alb_zahl_setzen(qz::data::DataSet &ds, const char *name, const TALBAnweisung &q, int zeile, const char *spalte)
{
    const QVariant v = q.Wert(zeile, QString::fromLatin1(spalte));
    // Null and blank source values clear the field; they must not reach alb_zahl, which would
    // raise an error for them.
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) {
        alb_feld(ds, name).clear();
        return;
    }
    alb_feld(ds, name).setAsFloat(alb_zahl(v.toString(), spalte));
}

// closes a lookup's statement on every path out
struct Geschlossen_Am_Ende {
    TALBAnweisung &q;
    ~Geschlossen_Am_Ende() { q.Schliessen(); }
};

// Builds the exception without throwing it, so callers write "throw fehlt(...)". Its type decides
// which handler in Geschuetzt takes it.
ENutzKeyException fehlt(const QString &text)
{
    return ENutzKeyException(text + kPruefen);
}

} // namespace

// Both arguments are kept as references and must outlive this object. No connection is made here;
// the first lookup that needs one makes it through Verbunden_Sicherstellen.
TDM_ALB_ODBC::TDM_ALB_ODBC(const TModulspezifische_Einstellungen &Einstellungen, qz::Vertragssitzung &Vertrag)
    : m_einstellungen(Einstellungen)
    , m_vertrag(Vertrag)
{ }

TDM_ALB_ODBC::~TDM_ALB_ODBC() = default;

QString TDM_ALB_ODBC::Verbindungstext(const QString &Muster, const QString &Benutzer, const QString &Passwort)
{
    // Only the first occurrence of each placeholder is replaced; a pattern without placeholders
    // comes back unchanged.
    QString t = Muster;
    const QString benutzer = QStringLiteral("@Benutzer@");
    const QString passwort = QStringLiteral("@Passwort@");
    // the values enter quoted: a ";" in a password cannot add an attribute
    if (const qsizetype p = t.indexOf(benutzer); p >= 0)
        t.replace(p, benutzer.size(), qz::odbc::Verbindungswert(Benutzer));
    if (const qsizetype p = t.indexOf(passwort); p >= 0)
        t.replace(p, passwort.size(), qz::odbc::Verbindungswert(Passwort));
    return t;
}

// Reading and writing both take the entry name from here, so the two cannot drift apart. The name
// depends on the module's registry key: another key means another entry, and a password stored
// under the old name is no longer found.
QString TDM_ALB_ODBC::Passwortname(const TModulspezifische_Einstellungen &Einstellungen)
{
    return qz::Geheimablage::Name(qz::Einstellungsschluessel(Einstellungen.QZ_ModulRegKey, QStringLiteral("ALB")),
                                  QStringLiteral("Passwort"));
}

QString TDM_ALB_ODBC::Lese_Passwort(const TModulspezifische_Einstellungen &Einstellungen)
{
    return qz::Geheimablage::Lesen(Passwortname(Einstellungen));
}

void TDM_ALB_ODBC::Schreibe_Passwort(const TModulspezifische_Einstellungen &Einstellungen, const QString &Passwort)
{
    qz::Geheimablage::Schreiben(Passwortname(Einstellungen), Passwort);
}

void TDM_ALB_ODBC::Verbinden()
{
    // The password is read from the secret store at each connect and is not kept in this object,
    // so a newly stored one takes effect with the next call.
    m_verbindung.Trennen();
    m_verbindung.Verbinden(Verbindungstext(m_einstellungen.ALB_ConnectionString, m_einstellungen.ALB_Benutzer,
                                           Lese_Passwort(m_einstellungen)));
}

QString TDM_ALB_ODBC::Verbindungstest(const QString &Verbindungstext, const QStringList &Zeilen, bool Schluesselmodus,
                                      TALBAnweisung &Anweisung)
{
    // without a connection there is nothing the statement could be tried on
    if (Verbindungstext.trimmed().isEmpty())
        return qz::odbc::Keine_Verbindungszeichenfolge();
    const QString was =
        Schluesselmodus ? QStringLiteral("Flurstücke (Gemarkungsschlüssel)") : QStringLiteral("Flurstücke");
    // The parameters can be checked only after the statement is set, and a missing one ends the
    // test before any connection is tried.
    Anweisung.Setze_Anweisung(Zeilen);
    const QString gemarkung = Schluesselmodus ? QStringLiteral("p_GEM_SCHL") : QStringLiteral("p_GEMARKUNG");
    for (const QString &p : {gemarkung, QStringLiteral("p_FLUR"), QStringLiteral("p_FLURSTUECK")})
        if (!Anweisung.Hat_Parameter(p))
            return QStringLiteral("Die notwendigen Parameter wurden nicht in der SQL-Anweisung für die %1 eingetragen.")
                .arg(was);
    // The values only have to let the statement run; the number of rows found plays no part in the
    // result.
    Anweisung.Setze(gemarkung, Schluesselmodus ? QStringLiteral("12345") : QStringLiteral("Bonn"));
    Anweisung.Setze(QStringLiteral("p_FLUR"), QStringLiteral("1"));
    Anweisung.Setze(QStringLiteral("p_FLURSTUECK"), QStringLiteral("2"));
    qz::odbc::Verbindung v;
    v.Verbinden(Verbindungstext);
    Anweisung.Oeffnen(v);
    v.Trennen();
    return QStringLiteral("Verbindung für die %1 war erfolgreich!").arg(was);
}

void TDM_ALB_ODBC::Verbunden_Sicherstellen()
{
    if (!m_verbindung.Verbunden())
        Verbinden();
}

TALBAnweisung &TDM_ALB_ODBC::Nachschlag(TALBAnweisung &Anweisung, const QStringList &Zeilen, const QString &Name)
{
    // The statement is set anew at each lookup, so changed settings count from the next parcel on.
    // Both checks come before the connection, so a badly filled setting is reported even when the
    // source cannot be reached.
    Anweisung.Setze_Anweisung(Zeilen);
    if (Anweisung.Leer())
        throw fehlt(QStringLiteral("Es wurde keine SQL-Anweisung für %1 eingetragen.").arg(Name));
    if (!Anweisung.Hat_Parameter(QStringLiteral("p_KEY")))
        throw fehlt(QStringLiteral("In der SQL-Anweisung für %1 wurde der Parameter p_KEY nicht gefunden.").arg(Name));
    Verbunden_Sicherstellen();
    return Anweisung;
}

void TDM_ALB_ODBC::Lese_Lage(const QString &Key, bool Feld, QStringList &Notizen, bool Notiz)
{
    // With neither target wanted the method leaves before Nachschlag, so an installation that does
    // not import the position needs no statement for it.
    if (!Feld && !Notiz)
        return;
    TALBAnweisung &q = Nachschlag(ADOQuery_Lage, m_einstellungen.ALB_Lage, QStringLiteral("die Lage"));
    q.Setze(QStringLiteral("p_KEY"), Key.trimmed());
    q.Oeffnen(m_verbindung);
    const Geschlossen_Am_Ende zu {q};
    // The column is checked before the row count, so a statement without f_LAGE is reported even
    // for a parcel that has no rows.
    if (!q.Hat_Spalte(QStringLiteral("f_LAGE")))
        throw fehlt(QStringLiteral("In der SQL-Anweisung für die Lage muss das Feld f_LAGE eingetragen sein."));
    if (q.Anzahl() == 0)
        return;
    // The field takes the first row only, the notes take them all. Two rows "Am Markt 1" and "Am
    // Markt 3" put "Am Markt 1" into LAGE and give the notes a heading, both lines and an empty
    // line as separator.
    if (Feld)
        alb_text(m_vertrag.Flurstuecke(), "LAGE", q.Text(0, QStringLiteral("f_LAGE")));
    if (Notiz) {
        Notizen << QStringLiteral("Lagebezeichnung:");
        for (int i = 0; i < q.Anzahl(); ++i)
            Notizen << q.Text(i, QStringLiteral("f_LAGE"));
        Notizen << QString();
    }
}

bool TDM_ALB_ODBC::Lese_Nutzung(const QString &Key, bool Feld, QStringList &Notizen, bool Notiz)
{
    if (!Feld && !Notiz)
        return false;
    TALBAnweisung &q = Nachschlag(ADOQuery_Nutzung, m_einstellungen.ALB_Nutzung, QStringLiteral("die Nutzungsart"));
    q.Setze(QStringLiteral("p_KEY"), Key.trimmed());
    q.Oeffnen(m_verbindung);
    const Geschlossen_Am_Ende zu {q};
    // When the statement delivers both columns, the key wins and f_NUTZUNG is not read.
    const bool mitSchluessel = q.Hat_Spalte(QStringLiteral("f_NUTZKEY"));
    if (!mitSchluessel && !q.Hat_Spalte(QStringLiteral("f_NUTZUNG")))
        throw fehlt(QStringLiteral("In der SQL-Anweisung für die Nutzungsart muss entweder das Feld f_NUTZUNG oder "
                                   "f_NUTZKEY eingetragen sein."));
    if (q.Anzahl() == 0)
        return false;
    // Gives the use texts of one row. A key is resolved through a second statement object, so the
    // rows of the outer lookup stay open meanwhile; one key may yield several texts or none. A key
    // text that is not a number becomes 0.
    const auto texte = [&](int zeile) {
        QStringList t;
        if (mitSchluessel)
            Lese_Nutzungsartenschluessel(q.Text(zeile, QStringLiteral("f_NUTZKEY")).trimmed().toInt(), t);
        else
            t << q.Text(zeile, QStringLiteral("f_NUTZUNG"));
        return t;
    };
    // value(0) gives an empty string when the key had no text, and alb_text then clears NUTZUNG;
    // plain indexing would be out of range there.
    if (Feld)
        alb_text(m_vertrag.Flurstuecke(), "NUTZUNG", texte(0).value(0));
    if (Notiz) {
        Notizen << QStringLiteral("Nutzung:");
        for (int i = 0; i < q.Anzahl(); ++i)
            Notizen << texte(i);
        Notizen << QString();
    }
    return true;
}

bool TDM_ALB_ODBC::Lese_Nutzungsartenschluessel(int Key, QStringList &Liste)
{
    Liste.clear();
    TALBAnweisung &q =
        Nachschlag(ADODataSet_NutzKey, m_einstellungen.ALB_NutzKey, QStringLiteral("den Nutzungsartenschlüssel"));
    q.Setze(QStringLiteral("p_KEY"), Key);
    q.Oeffnen(m_verbindung);
    const Geschlossen_Am_Ende zu {q};
    // The column check sits inside the loop, so a key without rows leaves the list empty and
    // raises nothing.
    for (int i = 0; i < q.Anzahl(); ++i) {
        if (!q.Hat_Spalte(QStringLiteral("f_NUTZUNG")))
            throw fehlt(QStringLiteral(
                "In der SQL-Anweisung für den Nutzungsartenschlüssel wurde das Feld f_NUTZUNG nicht gefunden."));
        Liste << q.Text(i, QStringLiteral("f_NUTZUNG"));
    }
    return true;
}

void TDM_ALB_ODBC::Lese_Bodenschaetzung(const QString &Key)
{
    TALBAnweisung &q = Nachschlag(ADOQuery_Boden, m_einstellungen.ALB_Boden, QStringLiteral("die Bodenschätzung"));
    q.Setze(QStringLiteral("p_KEY"), Key.trimmed());
    q.Oeffnen(m_verbindung);
    const Geschlossen_Am_Ende zu {q};
    if (q.Anzahl() == 0)
        return;
    qz::data::Query &fs = m_vertrag.Flurstuecke();
    // The ID is taken from the current parcel row, so the caller must leave the cursor on the
    // parcel these uses belong to.
    const int parzelle = alb_feld(fs, "ID").asInteger();
    qz::data::Query &n = m_vertrag.Nutzungen();
    // The use dataset has to be open for append; the guard also closes it again when a row raises
    // an error, but only if it was closed before.
    const TDatenmenge_Offen offen(n);
    for (int i = 0; i < q.Anzahl(); ++i) {
        n.append();
        alb_feld(n, "ID_FLURSTUECKE").setAsInteger(parzelle);
        const std::pair<const char *, const char *> texte[] = {
            {"TEILFLAECHE", "f_TEILFLAECHE"}, {"NUTZUNGSART", "f_NUTZUNG"}, {"BODENSCHAETZUNG", "f_BODENSCH"}};
        // These source columns are optional: one the statement does not deliver leaves its field
        // as append made it.
        for (const auto &[spalte, quelle] : texte)
            if (q.Hat_Spalte(QString::fromLatin1(quelle)))
                alb_text(n, spalte, q.Text(i, QString::fromLatin1(quelle)));
        if (q.Hat_Spalte(QStringLiteral("f_FLAECHE")))
            alb_zahl_setzen(n, "FLAECHE", q, i, "f_FLAECHE");
        const std::pair<const char *, const char *> zahlen[] = {{"AZ", "f_AZ"}, {"GZ", "f_GZ"}, {"EMZ", "f_EMZ"}};
        for (const auto &[spalte, quelle] : zahlen)
            if (q.Hat_Spalte(QString::fromLatin1(quelle))) {
                // These fields take whole numbers, so a fraction is rounded: "45,5" is read as
                // 45.5 and stored as 46. A blank clears the field, so it is not mistaken for 0.
                const QString t = q.Text(i, QString::fromLatin1(quelle)).trimmed();
                if (t.isEmpty())
                    alb_feld(n, spalte).clear();
                else
                    alb_feld(n, spalte).setAsInteger(qRound(alb_zahl(t, quelle)));
            }
        n.post();
    }
}

bool TDM_ALB_ODBC::Lese_Anschrift(const QString &Key, QString &Postleitzahl, QString &Hausnummer, QString &Strasse,
                                  QString &Ort)
{
    TALBAnweisung &q = ADOQuery_StrPLZOrt;
    q.Setze_Anweisung(m_einstellungen.ALB_StrPlzOrt);
    // Unlike the other lookups, a missing address statement is no error here: the address is
    // simply not imported. The test must come before Nachschlag, which would raise an exception
    // for it.
    if (q.Leer())
        return false;
    Nachschlag(q, m_einstellungen.ALB_StrPlzOrt, QStringLiteral("die Strasse/PLZ/Ort"));
    q.Setze(QStringLiteral("p_KEY"), Key.trimmed());
    q.Oeffnen(m_verbindung);
    const Geschlossen_Am_Ende zu {q};
    if (q.Anzahl() == 0)
        return false;
    // Only columns the statement delivers are written, from the first row. The others keep what
    // the caller put in, and Adresse_Uebernehmen relies on that.
    const std::pair<const char *, QString *> spalten[] = {
        {"f_PLZ", &Postleitzahl}, {"f_ORT", &Ort}, {"f_STRASSE", &Strasse}, {"f_HNr", &Hausnummer}};
    for (const auto &[spalte, ziel] : spalten)
        if (q.Hat_Spalte(QString::fromLatin1(spalte)))
            *ziel = q.Text(0, QString::fromLatin1(spalte));
    return true;
}

void TDM_ALB_ODBC::Adresse_Uebernehmen(const QString &Key)
{
    // The marker tells "column not delivered" from "delivered but empty". With only f_PLZ and
    // f_ORT in the statement, street and house number still hold "@@@" afterwards and their
    // contract fields stay as they are, whereas an empty f_ORT clears GR_ORTSNAME.
    const QString marke = QStringLiteral("@@@");
    QString plz = marke, hnr = marke, str = marke, ort = marke;
    if (!Lese_Anschrift(Key, plz, hnr, str, ort))
        return;
    qz::data::Query &v = m_vertrag.Vertragsdaten();
    const char *const spalten[] = {"GR_POSTLEITZAHL", "GR_ORTSNAME", "GR_STRASSE", "GR_HAUSNUMMER"};
    bool leer = true;
    // One filled field of the four is enough to count as an existing address and bring up the
    // question; with all four empty the new address goes in unasked.
    for (const char *s : spalten)
        leer = leer && alb_feld(v, s).asString().isEmpty();
    if (!leer) {
        // Takes the marker out for display, so a column not delivered shows as blank in the
        // question.
        const auto ohne = [&](QString t) { return t.remove(marke, Qt::CaseInsensitive); };
        const QString frage =
            QStringLiteral("Im Vertrag ist bereits eine Adresse erfasst.\r\nSoll diese mit folgender "
                           "Adresse:  ")
            + QStringLiteral(" Plz: %1, Ort: %2, Str: %3, HsNr: %4").arg(ohne(plz), ohne(ort), ohne(str), ohne(hnr))
            + QStringLiteral("\r\n") + QStringLiteral("ersetzt werden?");
        if (qz::MessageDlg(frage, qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::Cancel)
            != qz::ModalResult::Yes)
            return;
    }
    // Editing starts only after the answer, so a refusal leaves the contract row untouched. The
    // row is not posted here.
    Edit_DataSet(v);
    const std::pair<const char *, const QString *> werte[] = {
        {"GR_POSTLEITZAHL", &plz}, {"GR_ORTSNAME", &ort}, {"GR_STRASSE", &str}, {"GR_HAUSNUMMER", &hnr}};
    for (const auto &[spalte, wert] : werte)
        if (*wert != marke)
            alb_text(v, spalte, *wert);
}

void TDM_ALB_ODBC::Grundbuch_Sicherstellen(const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                                           const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr)
{
    int id = -1;
    m_vertrag.Find_Grundbuch(id, Bezirk, Mit_Bezirk, Band, Mit_Band, Blatt, Mit_Blatt, LfdNr, Mit_LfdNr);
    // an entry appended is current already; one found becomes current
    if (id != -1) {
        qz::data::Query &g = m_vertrag.Grundbuch();
        // Pending changes of the current entry are posted before locate moves the cursor to
        // another row.
        Post_DataSet(g);
        g.locate(QStringLiteral("ID"), id);
    }
}

// Both handlers mark the run as incomplete and swallow the error, so the next step of the same
// parcel goes on. They differ in the label and in how the message is obtained. What the step wrote
// before it failed stays in place.
template <class Schritt>
void TDM_ALB_ODBC::Geschuetzt(TALBUebernahme &Lauf, const QString &Label, const QString &Label_Sonst, Schritt &&Arbeit)
{
    try {
        Arbeit();
    } catch (const ENutzKeyException &e) {
        Lauf.Protokoll << Label + e.message();
        Lauf.Ergebnis_OK = false;
        Lauf.Nicht_Alle_Daten = true;
    } catch (const std::exception &e) {
        Lauf.Protokoll << Label_Sonst + qz::Meldung_Von(e);
        Lauf.Ergebnis_OK = false;
        Lauf.Nicht_Alle_Daten = true;
    }
}

void TDM_ALB_ODBC::Teile_Flurstuecksnummer(const QString &Text, QString &Zaehler, QString &Nenner)
{
    Zaehler = Fuehrende_Ziffern(Text);
    // A plain number must be caught first: the closing digits of "123" are the number itself and
    // would come back as denominator, giving 123/123.
    Nenner = Ist_Ganzzahl(Text) ? QString() : Abschliessende_Ziffern(Text);
}

bool TDM_ALB_ODBC::Fuelle_Flurstueck(const TALBAnweisung &Quelle, int Zeile, const Suchangaben &Suche,
                                     TALBUebernahme &Lauf)
{
    const auto hat = [&](const char *s) { return Quelle.Hat_Spalte(QString::fromLatin1(s)); };
    const auto wert = [&](const char *s) { return Quelle.Text(Zeile, QString::fromLatin1(s)); };
    const QString key = wert("f_KEY");
    const int art = alb_feld(m_vertrag.Vertragsdaten(), "ART").asInteger();
    const TModulspezifische_Einstellungen &e = m_einstellungen;

    // what the parcel is called in the contract
    QString gemarkung, flur, zaehler, nenner;
    if (Suche.Flurstueckssuche) {
        // In key mode the typed text is a key, so the name can only come from the row. Without
        // f_GEMARKUNG it stays empty, and the test for a parcel already held is then not made.
        gemarkung = Suche.Schluesselmodus ? (hat("f_GEMARKUNG") ? wert("f_GEMARKUNG") : QString()) : Suche.Gemarkung;
        // The typed section is brought to plain number form: " 007 " becomes "7". Zero, a negative
        // number or text that is not a number leaves it empty.
        const int f = Suche.Flur.trimmed().toInt();
        if (f > 0)
            flur = QString::number(f);
        Teile_Flurstuecksnummer(Suche.Flurstueck, zaehler, nenner);
    } else {
        gemarkung = wert("f_GEMARKUNG");
        flur = wert("f_FLUR");
        Teile_Flurstuecksnummer(wert("f_FLURSTUECK"), zaehler, nenner);
    }
    // a parcel the contract holds already is not taken twice
    if (!gemarkung.isEmpty() && m_vertrag.Existiert_Flurstueck(gemarkung, flur, nenner, zaehler))
        return false;

    // The run's notes are shared by all its parcels and are emptied here, so the texts of the
    // previous one do not end up in this NOTIZ.
    Lauf.Notizen.clear();
    qz::data::Query &fs = m_vertrag.Flurstuecke();
    fs.append();
    // This is the key as typed; a f_GEM_SCHL column further down overwrites it with the source's
    // own.
    if (Suche.Flurstueckssuche && Suche.Schluesselmodus)
        alb_text(fs, "GEMARKUNGSSCHLUESSEL", Suche.Gemarkung);
    alb_text(fs, "GEMARKUNG", gemarkung);
    alb_text(fs, "FLUR", flur);
    alb_text(fs, "FLURSTUCK_1", zaehler);
    alb_text(fs, "FLURSTUCK_2", nenner);
    if (hat("f_FLAECHE"))
        alb_zahl_setzen(fs, "FLAECHE", Quelle, Zeile, "f_FLAECHE");
    if (hat("f_TEILFLAECHE"))
        alb_zahl_setzen(fs, "TEILFLAECHE", Quelle, Zeile, "f_TEILFLAECHE");

    // position
    if (hat("f_LAGE") && !Suche.Flurstueckssuche) {
        // The land-register search takes the position without asking the import settings; in a
        // parcel search they decide between field, notes, both or neither.
        alb_text(fs, "LAGE", wert("f_LAGE"));
    } else if (hat("f_LAGE")) {
        if (e.ALB_ImportLageFeld)
            alb_text(fs, "LAGE", wert("f_LAGE"));
        if (e.ALB_ImportLageWeitere)
            Lauf.Notizen << QStringLiteral("Lagebezeichnung:") << wert("f_LAGE") << QString();
    } else {
        // Guarded, as the row is already appended: a failing lookup costs the position, not the
        // parcel.
        Geschuetzt(Lauf, QStringLiteral("Lage:"), QStringLiteral("Lage:"),
                   [&] { Lese_Lage(key, e.ALB_ImportLageFeld, Lauf.Notizen, e.ALB_ImportLageWeitere); });
    }
    // use
    if (hat("f_NUTZUNG")) {
        if (e.ALB_ImportNutzungFeld && art != 4)
            alb_text(fs, "NUTZUNG", wert("f_NUTZUNG"));
        if (e.ALB_ImportNutzungWeitere)
            Lauf.Notizen << QStringLiteral("Nutzung:") << wert("f_NUTZUNG") << QString();
    } else {
        Geschuetzt(Lauf, QStringLiteral("Nutzung:"), QStringLiteral("Nutzung:"),
                   [&] { Lese_Nutzung(key, e.ALB_ImportNutzungFeld, Lauf.Notizen, e.ALB_ImportNutzungWeitere); });
    }
    // Runs for each parcel taken, so once an address is in the contract, the next parcel that
    // delivers one brings up the question.
    Geschuetzt(Lauf, QStringLiteral("Strasse/PLZ/Ort:"), QStringLiteral("Srasse/PLZ/Ort:"),
               [&] { Adresse_Uebernehmen(key); });
    if (art != 4) {
        const std::pair<const char *, const char *> texte[] = {
            {"KATASTERKARTE", "f_KARTE"}, {"BODENSCHAETZUNG", "f_BODEN"}, {"HINWEISE", "f_HINWEIS"}};
        for (const auto &[spalte, quelle] : texte)
            if (hat(quelle))
                alb_text(fs, spalte, wert(quelle));
    }
    if (hat("f_GEM_SCHL"))
        alb_text(fs, "GEMARKUNGSSCHLUESSEL", wert("f_GEM_SCHL"));
    if (hat("f_GK_R"))
        alb_zahl_setzen(fs, "GK_R", Quelle, Zeile, "f_GK_R");
    if (hat("f_GK_H"))
        alb_zahl_setzen(fs, "GK_H", Quelle, Zeile, "f_GK_H");
    // The values are read back from the fields, so the protocol shows them as stored, after any
    // cutting to the column width. One arg call with four values also keeps a "%1" inside a name
    // from being replaced.
    Lauf.Protokoll << QStringLiteral("Flurstück übernommen: %1,%2,%3/%4")
                          .arg(alb_feld(fs, "GEMARKUNG").asString(), alb_feld(fs, "FLUR").asString(),
                               alb_feld(fs, "FLURSTUCK_1").asString(), alb_feld(fs, "FLURSTUCK_2").asString());
    // The heading goes in only when a step left notes, so a parcel without any keeps NOTIZ unset.
    if (!Lauf.Notizen.isEmpty()) {
        Lauf.Notizen.prepend(QStringLiteral("Datenübernahme aus dem ALB:"));
        alb_feld(fs, "NOTIZ").setAsString(Lauf.Notizen.join(QStringLiteral("\r\n")));
    }
    // The parcel is posted before the soil lookup, which adds rows of its own that refer to this
    // parcel's ID. An error there no longer touches the stored parcel.
    fs.post();
    if (art == 4)
        Geschuetzt(Lauf, QStringLiteral("Bodenschätzung:"), QStringLiteral("Bodenschätzung:"),
                   [&] { Lese_Bodenschaetzung(key); });
    return true;
}

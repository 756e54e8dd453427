/*
 * Keeps one outline row in memory and writes its changed columns to GMB_INHALTSVERZEICHNIS.
 * Setters and clearers mark the column they touch, except for the key, which carries no change
 * flag. Speichern then chooses between INSERT and UPDATE by whether the key is NULL. Both
 * statements are put together from the change flags and NULL flags, and Parameter_Setzen binds by
 * the same flags, so a condition changed in one place must be changed in the other. The flags are
 * cleared only after the commit, so an entry whose save failed still counts as changed.
 */
#include "marketreport/store/teintragnodedata.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tibquerytransaction.h"
#include "core/wertebereiche.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/database.h"
#include "platform/firebird/params.h"

#include <algorithm>

namespace {

// Cuts silently at 255 characters, whereas Set_Text_Individuell refuses a text that does not fit.
QString kurz(const QString &text)
{
    return text.left(255);
}

// The text columns and the flags of the INSERT and UPDATE, in the order the
// statements list them.
struct Basisspalte {
    TEintragNodeData::Spalte spalte;
    const char *name;
};
// The name serves both as column and as parameter name. Numbers and links are left out because
// they can be NULL and need their own handling.
constexpr Basisspalte kTextspalten[] = {
    {TEintragNodeData::BESCHREIBUNG, "BESCHREIBUNG"},
    {TEintragNodeData::TEXT_INDIVIDUELL, "TEXT_INDIVIDUELL"},
    {TEintragNodeData::TEXT_STANDARD, "TEXT_STANDARD"},
    {TEintragNodeData::NR_STANDARD, "NR_STANDARD"},
    {TEintragNodeData::AKTIV, "AKTIV"},
    {TEintragNodeData::AUTOMATISCHER_EINTRAG, "AUTOMATISCHER_EINTRAG"},
};

} // namespace

TEintragNodeData::TEintragNodeData(qz::Datenbankdienst &Datenbank, const QString &Ueberschrift, const QString &Nummer)
    : m_db(Datenbank)
{
    // Must come before Set_Text_Individuell, because it overwrites the individual heading with the
    // shortened text. For a heading of 300 characters the standard heading keeps 255, while the
    // next call checks all 300 and may raise out of the constructor.
    Set_Text_Standard(Ueberschrift);
    Set_Text_Individuell(Ueberschrift);
    Set_Nr_Standard(Nummer);
    Set_Aktiv(true);
}

TEintragNodeData::~TEintragNodeData() = default;

bool TEintragNodeData::Ist_Geaendert() const
{
    for (bool g : m_geaendert)
        if (g)
            return true;
    return false;
}

void TEintragNodeData::Aenderungen_Zuruecksetzen()
{
    m_geaendert.fill(false);
}

QString TEintragNodeData::Get_Vorlagenname() const
{
    if (m_untertypNull)
        throw qz::Exception(QStringLiteral("Untergruppe wurde nicht zugewiesen."));
    // Get_Typ is virtual, so a derived entry gets its own type into the name; type 0 with sub-type
    // 12 gives "GMB_0_12".
    return QStringLiteral("GMB_%1_%2").arg(Get_Typ()).arg(Get_Untertyp());
}

// From here on Speichern updates the row with this key instead of inserting one.
void TEintragNodeData::Set_ID(int ID)
{
    m_id = ID;
    m_idNull = false;
}

// Position and sub-type are held in 16 bits, so the value is narrowed here: a sub-type of 40000 is
// held as -25536, and Get_Untertyp turns it back into 40000.
template <typename Zahl>
void TEintragNodeData::zahlSetzen(Zahl &Wert, bool &IstNull, int Neu, Spalte S)
{
    Wert = static_cast<Zahl>(Neu);
    IstNull = false;
    m_geaendert[S] = true;
}

// Leerwert fits into the 16-bit columns too. The change flag is needed so that Speichern sees a
// cleared value as something to write.
template <typename Zahl>
void TEintragNodeData::zahlLoeschen(Zahl &Wert, bool &IstNull, Spalte S)
{
    Wert = Leerwert;
    IstNull = true;
    m_geaendert[S] = true;
}

void TEintragNodeData::Set_LfdNr(int LfdNr)
{
    zahlSetzen(m_lfdNr, m_lfdNrNull, LfdNr, LFD_NR);
}

void TEintragNodeData::Set_Untertyp(int Untertyp)
{
    zahlSetzen(m_untertyp, m_untertypNull, Untertyp, UNTERTYP);
}

void TEintragNodeData::Set_ID_GMB(int ID)
{
    zahlSetzen(m_idGmb, m_idGmbNull, ID, ID_GMB);
}

void TEintragNodeData::Set_ID_Inhaltsverzeichnis(int ID)
{
    zahlSetzen(m_idInhalt, m_idInhaltNull, ID, ID_GMB_INHALTSVERZEICHNIS);
}

void TEintragNodeData::Set_Text_Individuell(const QString &Text)
{
    // the clerk's heading: a text its column cannot hold is refused, with
    // the column's length as the database's catalogue gives it
    // (without an open database the statement refuses it when it is saved)
    static int laenge = -1;
    // The length is static, so one successful lookup serves all entries. It stays -1 until a
    // database is open, and Textgrund is given 0 until then.
    if (laenge < 0 && m_db.Hauptdatenbank().isConnected())
        laenge = qz::Eingabegrenzen::Textspalte_Laenge(m_db.Hauptdatenbank(), QStringLiteral("GMB_INHALTSVERZEICHNIS"),
                                                       QStringLiteral("TEXT_INDIVIDUELL"));
    // The check comes before the assignment, so a refused text leaves the old heading and its flag
    // as they were.
    if (const QString grund = qz::Wertebereiche::Textgrund(Text, std::max(laenge, 0)); !grund.isEmpty())
        throw qz::Wertebereiche::Fehler(QStringLiteral("Überschrift"), grund);
    m_textIndividuell = Text;
    m_geaendert[TEXT_INDIVIDUELL] = true;
}

void TEintragNodeData::Set_Text_Standard(const QString &Text)
{
    m_textStandard = kurz(Text);
    // TEXT_INDIVIDUELL gets no flag here, so a save writes the new individual heading only if that
    // column is flagged otherwise. A caller who wants both written calls Set_Text_Individuell
    // afterwards, as the constructor does.
    m_textIndividuell = m_textStandard;
    m_geaendert[TEXT_STANDARD] = true;
}

void TEintragNodeData::Set_Nr_Standard(const QString &Nr)
{
    m_nrStandard = kurz(Nr);
    m_geaendert[NR_STANDARD] = true;
}

void TEintragNodeData::Set_Beschreibung(const QString &Text)
{
    m_beschreibung = Text;
    m_geaendert[BESCHREIBUNG] = true;
}

void TEintragNodeData::Set_Aktiv(bool Aktiv)
{
    m_aktiv = Aktiv;
    m_geaendert[AKTIV] = true;
}

void TEintragNodeData::Set_Automatischer_Eintrag(bool Automatisch)
{
    m_automatisch = Automatisch;
    m_geaendert[AUTOMATISCHER_EINTRAG] = true;
}

// The next Speichern inserts a new row, but only if some column is flagged, and the row then
// receives just the flagged columns and its parent link.
void TEintragNodeData::Loesche_ID()
{
    m_id = Leerwert;
    m_idNull = true;
}

void TEintragNodeData::Loesche_LfdNr()
{
    zahlLoeschen(m_lfdNr, m_lfdNrNull, LFD_NR);
}

void TEintragNodeData::Loesche_Untertyp()
{
    zahlLoeschen(m_untertyp, m_untertypNull, UNTERTYP);
}

void TEintragNodeData::Loesche_ID_GMB()
{
    zahlLoeschen(m_idGmb, m_idGmbNull, ID_GMB);
}

void TEintragNodeData::Loesche_ID_Inhaltsverzeichnis()
{
    zahlLoeschen(m_idInhalt, m_idInhaltNull, ID_GMB_INHALTSVERZEICHNIS);
}

void TEintragNodeData::Speichern()
{
    // Comes before the sub-type check, so an unchanged entry without sub-type passes without an
    // error.
    if (!Ist_Geaendert())
        return;
    if (m_untertypNull)
        throw qz::Exception(
            QStringLiteral("Untergruppe wurde nicht zugewiesen. Daten können daher nicht gespeichert werden."));
    if (m_idNull)
        Einfuegen();
    else
        Aktualisieren();
}

namespace {

// The value of a written text or flag column as its parameter takes it.
QVariant Spaltenwert(const TEintragNodeData &e, TEintragNodeData::Spalte s)
{
    switch (s) {
    case TEintragNodeData::BESCHREIBUNG: return e.Beschreibung();
    case TEintragNodeData::TEXT_INDIVIDUELL: return e.Get_Text_Individuell();
    case TEintragNodeData::TEXT_STANDARD: return e.Get_Text_Standard();
    case TEintragNodeData::NR_STANDARD: return e.Get_Nr_Standard();
    case TEintragNodeData::AKTIV: return e.Get_Aktiv() ? 1 : 0;
    case TEintragNodeData::AUTOMATISCHER_EINTRAG: return e.Get_Automatischer_Eintrag() ? 1 : 0;
    // Not reached for the columns in kTextspalten, the only ones passed in; each of them has its
    // own case.
    default: return {};
    }
}

} // namespace

void TEintragNodeData::Einfuegen()
{
    // The link to a parent entry wins: if both links are set, only ID_GMB_INHALTSVERZEICHNIS goes
    // into the INSERT and ID_GMB is left out.
    const bool oben = m_idInhaltNull;
    if (oben && m_idGmbNull)
        throw qz::Exception(QStringLiteral("Der Eintrag für das Inhaltsverzeichnis kann nicht gespeichert werden, "
                                           "\r\nda kein übergeordneter Datensatz zugewiesen wurde!."));
    const QString eltern = oben ? QStringLiteral("ID_GMB") : QStringLiteral("ID_GMB_INHALTSVERZEICHNIS");
    QString spalten = QStringLiteral("ID, ") + eltern;
    QString werte = QStringLiteral(":ID, :") + eltern;
    // Extends both lists together so that columns and values stay in step. A new top-level entry
    // with a sub-type gives "ID, ID_GMB, TEXT_INDIVIDUELL, TEXT_STANDARD, NR_STANDARD, AKTIV,
    // UNTERTYP" and the same names with colons as values.
    auto anfuegen = [&](const QString &name) {
        spalten += QStringLiteral(", ") + name;
        werte += QStringLiteral(", :") + name;
    };
    for (const Basisspalte &b : kTextspalten)
        if (m_geaendert[b.spalte])
            anfuegen(QString::fromLatin1(b.name));
    // A cleared position is listed as well; Parameter_Setzen then leaves its parameter unset. The
    // sub-type cannot be NULL here, since Speichern has refused that.
    if (m_geaendert[LFD_NR])
        anfuegen(QStringLiteral("LFD_NR"));
    if (m_geaendert[UNTERTYP])
        anfuegen(QStringLiteral("UNTERTYP"));

    auto q = m_db.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("INSERT INTO GMB_INHALTSVERZEICHNIS"),
                          QStringLiteral("(ART, ") + spalten + u')', QStringLiteral("VALUES"),
                          QStringLiteral("(0, ") + werte + u')'});
    // The key is kept in a local variable until the commit. If the statement fails, the entry
    // still has no key and a later Speichern inserts again.
    const int neu = m_db.Get_Next_Key(QStringLiteral("p_GMB_INHALTSVERZEICHNIS"));
    q->ParamByName(QStringLiteral("ID")).setAsInteger(neu);
    q->ParamByName(eltern).setAsInteger(oben ? m_idGmb : m_idInhalt);
    Parameter_Setzen(*q);
    q->ExecSQL();
    q->Commit();
    Aenderungen_Zuruecksetzen();
    Set_ID(neu);
}

void TEintragNodeData::Aktualisieren()
{
    QStringList zeilen {QStringLiteral("update GMB_INHALTSVERZEICHNIS SET")};
    for (const Basisspalte &b : kTextspalten)
        if (m_geaendert[b.spalte])
            zeilen << QStringLiteral("%1=:%1,").arg(QString::fromLatin1(b.name));
    // A NULL number is written as NULL in every UPDATE, changed or not, and needs no parameter.
    // Only a changed number with a value gets one, which is the condition Parameter_Setzen tests.
    auto nummer = [&](const char *name, bool istNull, Spalte s) {
        const QString n = QString::fromLatin1(name);
        if (istNull)
            zeilen << n + QStringLiteral("=NULL,");
        else if (m_geaendert[s])
            zeilen << QStringLiteral("%1=:%1,").arg(n);
    };
    nummer("LFD_NR", m_lfdNrNull, LFD_NR);
    nummer("UNTERTYP", m_untertypNull, UNTERTYP);
    // the two links carry their values as numbers in the text
    auto verweis = [&](const char *name, bool istNull, int wert, Spalte s) {
        const QString n = QString::fromLatin1(name);
        if (istNull)
            zeilen << n + QStringLiteral("=NULL,");
        else if (m_geaendert[s])
            zeilen << n + u'=' + QString::number(wert) + u',';
    };
    verweis("ID_GMB", m_idGmbNull, m_idGmb, ID_GMB);
    verweis("ID_GMB_INHALTSVERZEICHNIS", m_idInhaltNull, m_idInhalt, ID_GMB_INHALTSVERZEICHNIS);
    // Only the head line is there, so no column is to be set and the UPDATE would have an empty
    // SET list.
    if (zeilen.size() == 1)
        return;
    // Each column line ends in a comma, and the last one must lose it before WHERE:
    // "AKTIV=:AKTIV," becomes "AKTIV=:AKTIV". No column line holds a second comma that this could
    // remove.
    zeilen.last().remove(u',');
    zeilen << QStringLiteral("WHERE ID=:ID");

    auto q = m_db.Create_IBQueryTransaction();
    q->GetSQL().setLines(zeilen);
    q->ParamByName(QStringLiteral("ID")).setAsInteger(m_id);
    Parameter_Setzen(*q);
    try {
        q->ExecSQL();
    } catch (const std::exception &) {
        // Shows the statement text to the user, then passes the error on; commit and flag reset
        // are skipped.
        qz::MessageDlg(zeilen.join(QStringLiteral("\r\n")), qz::MessageType::Error, qz::DialogButton::Ok);
        throw;
    }
    q->Commit();
    Aenderungen_Zuruecksetzen();
}

// Binds only what the statement text names. The key and the parent link of the INSERT are bound by
// the callers.
void TEintragNodeData::Parameter_Setzen(TIBQueryTransaction &Q) const
{
    for (const Basisspalte &b : kTextspalten)
        if (m_geaendert[b.spalte])
            Q.ParamByName(QString::fromLatin1(b.name)).setValue(Spaltenwert(*this, b.spalte));
    if (m_geaendert[LFD_NR] && !m_lfdNrNull)
        Q.ParamByName(QStringLiteral("LFD_NR")).setAsInteger(m_lfdNr);
    if (m_geaendert[UNTERTYP] && !m_untertypNull)
        Q.ParamByName(QStringLiteral("UNTERTYP")).setAsInteger(m_untertyp);
}

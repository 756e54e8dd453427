// The takeover of a unit of the valuation database into a new contract, and
// the write-back of its sale.

#include "bewertung/tdm_wedb.h"

#include "bewertung/wedb_abfragen.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

#include <QDate>

#include <algorithm>

namespace {

const QString kSpalteID = QStringLiteral("ID");
const QString kVertrag = QStringLiteral("ID_VERTRAGSDATEN");
const QString kGebaeude = QStringLiteral("ID_GEBAEUDE");

// For table and column names in plain ASCII. Texts with umlauts use QStringLiteral instead,
// because fromLatin1 turns each byte into one character.
QString S(const char *text)
{
    return QString::fromLatin1(text);
}

// The opposite of a set value: invalid, null and blank are empty, while 0 is not. Callers that
// want 0 treated as missing test with zahl instead.
bool leer(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// An empty number counts as 0.
int zahl(const QVariant &v)
{
    // Text that is no whole number also ends up as 0, since toInt gives 0 when it fails.
    return leer(v) ? 0 : v.toInt();
}

// Translates one object kind of the valuation database (Kennung) into the codes of the contract.
// Flaeche and Wohnungen hold column names, not values: the first is the GEBAEUDE column that
// receives the unit's floor area, the second the source column that holds the number of units.
struct Art {
    int Kennung, View_Objektart, View_Teilmarkt, Objektart;
    const char *Flaeche, *Wohnungen;
};
// Kind 2, for example, gives VIEW_OBJEKTART 14, VIEW_TEILMARKT 4 and ART 6, puts the floor area
// into FLAECHE_MEH_G and reads the count from ANZAHL_TEILEIGENTUME. A new kind needs a row here
// and, if it is part ownership, its Objektart in the NUTZUNG_PRIVAT test of Uebernehme_Einheit.
constexpr Art kArten[] = {
    {1, 13, 4, 5, "FLAECHE_MEH_P", "ANZAHL_SONDEREIGENTUEMER"},
    {2, 14, 4, 6, "FLAECHE_MEH_G", "ANZAHL_TEILEIGENTUME"},
    {3, 17, 3, 13, "FLAECHE_MEH_P", "ANZAHL_SONDEREIGENTUEMER"},
    {4, 18, 3, 14, "FLAECHE_MEH_G", "ANZAHL_TEILEIGENTUME"},
};

// Null for a kind without a row, such as the 0 that Lese_Objektart gives for an unknown one;
// callers test the pointer before they use it. The result points into the constant table and stays
// valid.
const Art *art(int kennung)
{
    for (const Art &a : kArten)
        if (a.Kennung == kennung)
            return &a;
    return nullptr;
}

} // namespace

// --- write-back ----------------------------------------------------------------------------

int Tdm_wedb::Schreibe_Veraeusserung(int Einheit)
{
    // The write-back may come long after the takeover, so the link is opened again if needed. A
    // failed connect is thrown, because the return value 0 already means that the clerk cancelled.
    if (!Verbunden()) {
        QString fehler;
        if (!Verbinde_WEDatenbank(Get_WEDatenbank_Pfad(), fehler))
            throw std::runtime_error(fehler.toStdString());
    }
    const Zeilen z =
        Lese(QStringLiteral("SELECT ANZAHL_VERAEUSSERUNGEN, TEILMARKT FROM EINHEIT WHERE ID = ?"), {Einheit});
    // A missing row and an empty TEILMARKT both count as 0 and so as a unit not sold before.
    const int teilmarkt = z.Leer() ? 0 : zahl(z.Wert(0, S("TEILMARKT")));
    // Each branch below changes one of these two defaults: a first sale keeps the count of 1 and
    // replaces the sub-market, a resale keeps sub-market 4 and replaces the count.
    int neuerTeilmarkt = 4;
    int verkaeufe = 1;
    if (teilmarkt == 0 || teilmarkt == 1) {
        switch (qz::MessageDlg(
            QStringLiteral("Diese Einheit ist bislang nicht veräußert. Möchten Sie als neuen Wert für den Teilmarkt "
                           "\"Erstverkauf aus Neubau\" eintragen? (mit \"nein\" tragen Sie \"Erstverkauf aus "
                           "Umwandlung\" ein.)"),
            qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No | qz::DialogButton::Cancel)) {
        case qz::ModalResult::Yes: neuerTeilmarkt = 2; break;
        case qz::ModalResult::No: neuerTeilmarkt = 3; break;
        // Cancel, or closing the question, leaves before any statement has been run, so the unit
        // stays as it was.
        default: return 0;
        }
    } else {
        // A unit with one recorded sale goes to 2. An empty count is taken as 0 and becomes 1.
        verkaeufe = zahl(z.Wert(0, S("ANZAHL_VERAEUSSERUNGEN"))) + 1;
    }
    qz::fb::Statement s(m_we.get(), m_weT.get());
    s.setSql(QStringLiteral("UPDATE EINHEIT SET ANZAHL_VERAEUSSERUNGEN = ?, TEILMARKT = ? WHERE ID = ?"));
    s.prepare();
    // The positions follow the question marks of the UPDATE: count, sub-market, key.
    s.param(0).setValue(verkaeufe);
    s.param(1).setValue(neuerTeilmarkt);
    s.param(2).setValue(Einheit);
    s.execute();
    // The update ran in m_weT, the link's reading transaction, and becomes lasting only with this
    // commit.
    if (m_weT->isActive())
        m_weT->commit();
    return 1;
}

// --- takeover --------------------------------------------------------------------------------

int Tdm_wedb::Importiere_Einheit()
{
    // 1. the mapping of the free fields
    Lese_Textzuordnungen();
    // Both mappings are read afresh for each takeover, which also empties the values left by the
    // one before. Ermittle_Zuordnungswerte only appends to the list of refused mappings, so that
    // list is emptied here as well.
    Lese_Zahlzuordnungen();
    FAbgewiesen.clear();
    FNicht_Uebernommen.clear();
    // 2. no unit handed over (a start with the login alone): nothing to do,
    //    and no connection to ask for
    bool ok = false;
    // The start value is text. Anything that is not a whole number is treated like "-1", without a
    // message.
    const int einheit = FID_Einheit.trimmed().toInt(&ok);
    if (!ok || einheit == -1)
        return -1;
    // 3. the valuation database
    QString fehler;
    // Connecting always starts with a disconnect, so the takeover gets a new connection and a new
    // reading transaction even if a link was open.
    if (!Verbinde_WEDatenbank(Get_WEDatenbank_Pfad(), fehler)) {
        qz::MessageDlg(QStringLiteral("Verbindung zur Tarnholt-Korvel Datenbank konnte nicht hergestellt werden.\r\n")
                           + fehler,
                       qz::MessageType::Warning, qz::DialogButton::Ok);
        return -1;
    }
    // 4. its complex, building and object kind
    const Zeilen anlage = Lese(wedb::Anlage_Zu_Einheit(), {einheit});
    // Two steps: the first query gives the key of the unit's complex, the second reads the complex
    // itself. Both results are tested below, because m_anlage still holds the complex of an
    // earlier takeover when the first query finds nothing.
    if (!anlage.Leer())
        m_anlage = Lese(wedb::Anlage(), {anlage.Wert(0, kSpalteID)});
    if (anlage.Leer() || m_anlage.Leer()) {
        qz::MessageDlg(QStringLiteral("Vertrag mit der ID %1 existiert in Tarnholt-Korvel nicht!").arg(einheit),
                       qz::MessageType::Error, qz::DialogButton::Ok);
        return -1;
    }
    // 5.-6. the new contract, written whole or not at all
    m_anweisungen.clear();
    // The lists are emptied before writing starts, so the notices at the end speak of this
    // takeover alone.
    FNicht_Zugeordnet.clear();
    FNicht_Uebernommen.clear();
    // The transaction has to exist before the question about earlier contracts, since
    // Vertraege_Aus_Einheit already gets its statement from Anweisung, which binds it to m_t.
    m_t = m_db.Create_IBTransaction();
    m_t->setOptions(qz::fb::TransactionOptions::editing());
    m_t->start();
    // a unit taken over before: the clerk sees which contract came from it
    // and decides whether to take it over again
    if (const QString frueher = Vertraege_Aus_Einheit(einheit); !frueher.isEmpty()) {
        const qz::ModalResult antwort =
            qz::MessageDlg(QStringLiteral("Aus dieser Einheit wurde bereits übernommen: %1.\r\nSoll die Einheit "
                                          "erneut als neuer Vertrag übernommen werden?")
                               .arg(frueher),
                           qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No);
        if (antwort != qz::ModalResult::Yes) {
            // The cached statements were created on m_t, so they are dropped before it is rolled
            // back and destroyed. The same order is kept on success and on failure below.
            m_anweisungen.clear();
            m_t->rollback();
            m_t.reset();
            return -1;
        }
    }
    int neu = 0;
    try {
        // The contract's key is drawn before any row is written, because the contract row and the
        // rows that hang on it all carry this number.
        neu = Neue_ID(S("VERTRAGSDATEN")).toInt();
        Uebernehme_Anlage(neu);
        // Dropping the statements releases their hold on the transaction before it is committed. A
        // failing commit lands in the handler below like any other error.
        m_anweisungen.clear();
        m_t->commit();
    } catch (...) {
        m_anweisungen.clear();
        try {
            // An error may already have ended the transaction, and then there is nothing left to
            // roll back. If the rollback itself fails, the clerk is told, but that second error
            // goes no further.
            if (m_t->isActive())
                m_t->rollback();
        } catch (...) {
            qz::MessageDlg(QStringLiteral("Die Übernahme ließ sich nicht zurücknehmen."), qz::MessageType::Error,
                           qz::DialogButton::Ok);
        }
        m_t.reset();
        // Hands the first error on to the caller. The inner handler has finished by now, so the
        // error thrown again is the one that stopped the takeover and not the one from the
        // rollback.
        throw;
    }
    // From here on the contract is stored, and the notices do not keep a transaction open while
    // the clerk reads them.
    m_t.reset();
    if (!FAbgewiesen.isEmpty())
        qz::MessageDlg(QStringLiteral("Diese Zuordnungen der freien Felder nennen keine Spalte der Tarnholt-Korvel "
                                      "Datenbank und bleiben leer:\r\n")
                           + FAbgewiesen.join(QStringLiteral("\r\n")),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    // what the contract did not take as the valuation database holds it
    QStringList hinweis;
    // Both lists go into one message, joined by a blank line, and a list without entries adds no
    // heading. The refused mappings have their own warning above, because they concern the
    // settings and not the data of this unit.
    if (!FNicht_Zugeordnet.isEmpty())
        hinweis << QStringLiteral("Diese Angaben der Tarnholt-Korvel Datenbank stehen in keiner Auswahlliste von "
                                  "Quendra und bleiben leer:\r\n")
                       + FNicht_Zugeordnet.join(QStringLiteral("\r\n"));
    if (!FNicht_Uebernommen.isEmpty())
        hinweis << QStringLiteral("Diese Angaben der Tarnholt-Korvel Datenbank passen nicht in ihr Feld:\r\n")
                       + FNicht_Uebernommen.join(QStringLiteral("\r\n"));
    if (!hinweis.isEmpty())
        qz::MessageDlg(QStringLiteral("Die Einheit wurde übernommen. ") + hinweis.join(QStringLiteral("\r\n\r\n")),
                       qz::MessageType::Information, qz::DialogButton::Ok);
    return neu;
}

QString Tdm_wedb::Vertraege_Aus_Einheit(int Einheit)
{
    // Finds contracts by WEDB_EINHEIT, which Uebernehme_Anlage writes into each contract it
    // creates.
    qz::fb::Statement &s = Anweisung(
        QStringLiteral("SELECT ID, REG_NR_STR, REG_JAHR FROM VERTRAGSDATEN WHERE WEDB_EINHEIT = ? ORDER BY ID"));
    s.param(0).setValue(Einheit);
    s.execute();
    QStringList vertraege;
    for (; !s.eof(); s.next()) {
        const QString nummer = s.value(1).toString().trimmed();
        // Gives texts such as "Vertrag Reg.-Nr. 12/2023". A contract that has no register number
        // yet is named by its ID, so it can still be found.
        vertraege << (nummer.isEmpty() ? QStringLiteral("Vertrag ohne Reg.-Nr. (ID %1)").arg(s.value(0).toInt())
                                       : QStringLiteral("Vertrag Reg.-Nr. %1/%2").arg(nummer, s.value(2).toString()));
    }
    s.close();
    return vertraege.join(QStringLiteral(", "));
}

void Tdm_wedb::Uebernehme_Anlage(int Vertrag)
{
    const QVariant anlage = m_anlage.Wert(0, kSpalteID);
    // the unit, its building and the object kind
    m_einheit = Lese(wedb::Einheit(), {FID_Einheit.trimmed().toInt()});
    // m_objektart and m_art are kept for the later steps: the first picks the row of kArten, the
    // second goes into the free definition and decides NUTZUNG_PRIVAT. An unknown kind leaves
    // m_art at 0 and the takeover goes on.
    m_objektart = Lese_Objektart(FID_Einheit.trimmed().toInt());
    const Art *a = art(m_objektart);
    m_art = a ? a->Objektart : 0;
    m_anzahlEinheiten = m_anlage.Wert(0, S("ANZAHL_EINHEITEN"));

    // 1.-2. the contract row with its committee code
    QVariantMap setzen {
        {kSpalteID, Vertrag},
        {S("GR_POSTLEITZAHL"), m_anlage.Wert(0, S("PLZ"))},
        {S("GR_ORTSNAME"), m_anlage.Wert(0, S("ORT"))},
        {S("GR_GESAMTFLAECHE"), m_anlage.Wert(0, S("GESAMTFLAECHE"))},
        {S("GR_STRASSE"), m_einheit.Wert(0, S("STRASSE"))},
        {S("GR_HAUSNUMMER"), m_einheit.Wert(0, S("HAUSNR"))},
        {S("VIEW_TEILMARKT"), a ? a->View_Teilmarkt : 4},
        {S("USER_ERSTELLT"), m_anmeldung.Benutzer_Name()},
        {S("DATUM_ERSTELLT"), QDate::currentDate()},
        {S("REG_JAHR"), QDate::currentDate().year()},
        // the unit the contract came from, for a later takeover of it
        {S("WEDB_EINHEIT"), FID_Einheit.trimmed().toInt()},
    };
    // For an unknown kind these two columns are not set here, whereas VIEW_TEILMARKT falls back to
    // 4 above.
    if (a) {
        setzen.insert(S("VIEW_OBJEKTART"), a->View_Objektart);
        setzen.insert(S("ART"), a->Objektart);
    }
    // the committee by its designation: one the main database does not
    // know is named, and the contract has none
    const QVariant ausschuss = m_anlage.Wert(0, S("GUTACHTERAUSSCHUSSKENNUNG"));
    const QVariant kennung =
        Hauptwert(QStringLiteral("SELECT ID FROM N_GUTACHTERAUSSCHUSSKENNUNG WHERE BEZ = ?"), {ausschuss});
    // A complex without a designation and one with an unknown designation both end up with 0, but
    // only the second is worth a note to the clerk.
    if (leer(kennung) && !leer(ausschuss))
        FNicht_Zugeordnet << QStringLiteral("Gutachterausschusskennung: \"%1\"").arg(ausschuss.toString().trimmed());
    setzen.insert(S("GUTACHTERAUSSCHUSSKENNUNG"), leer(kennung) ? 0 : kennung.toInt());
    // The contract is the first row written, because the rows that follow refer to it by
    // ID_VERTRAGSDATEN. Columns the complex and the contract share by name are copied, and the
    // entries of setzen cover those named differently, such as PLZ for GR_POSTLEITZAHL. The
    // designation is kept out of the copy because the contract stores the looked-up key under that
    // name.
    Anhaengen(S("VERTRAGSDATEN"), &m_anlage, 0, {kSpalteID, S("GUTACHTERAUSSCHUSSKENNUNG")}, setzen);
    // 3. mapping values of the complex
    Ermittle_Zuordnungswerte(S("ANLAGE"), anlage);
    // 4.-5. attached objects, land register and parcels
    Uebernehme_Zusatzobjekte(anlage, Vertrag);
    // Needs m_einheit, read at the top, for the sheet and the running number.
    Uebernehme_Grundbuch(anlage, Vertrag);
    // 6. the unit's building, then the free fields
    m_gebaeude = {};
    // m_gebaeude was emptied just before, so a unit without a building does not inherit the one of
    // an earlier takeover.
    const QVariant gebaeude = m_einheit.Wert(0, kGebaeude);
    if (!leer(gebaeude)) {
        m_gebaeude = Lese(wedb::Gebaeude(FGebaeude_alt), {gebaeude});
    }
    // Location, rental unit and condominium record are written from inside this call, so without a
    // building row all of them are left out. The contract, its attached objects, the land register
    // and the free fields are still written.
    if (!m_gebaeude.Leer())
        Uebernehme_Gebaeude(Vertrag);
    // Has to come last: the mapped values arrive in three places, for ANLAGE above and for
    // GEBAEUDE and EINHEIT inside Uebernehme_Gebaeude, and this step stores what has been gathered
    // by then.
    Uebernehme_Freie_Definition(Vertrag);
}

void Tdm_wedb::Uebernehme_Zusatzobjekte(const QVariant &Anlage, int Vertrag)
{
    // An empty result writes nothing. The old ID and contract reference are left out of each copy,
    // so Anhaengen draws a new key and the row hangs on the new contract.
    const Zeilen z = Lese(wedb::Zusatzobjekte(), {Anlage});
    for (int i = 0; i < z.Anzahl(); ++i)
        Anhaengen(S("ZUS_OBJEKTE"), &z, i, {kSpalteID, kVertrag}, {{kVertrag, Vertrag}});
}

QString Tdm_wedb::Laufende_Nummer(const QVariant &Wert) const
{
    if (leer(Wert))
        return {};
    // Text that is not a pure number, such as "12a", is returned trimmed and never padded.
    bool ok = false;
    const qlonglong n = Wert.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return Wert.toString().trimmed();
    // With a length of 4, 7 becomes "0007", while 12345 stays whole because the width is a
    // minimum. The clamp keeps a setting of 0 or below at one digit and a huge one at twenty.
    if (Nullen_Auffuellen)
        return QStringLiteral("%1").arg(n, std::clamp(Laenge_Nullen, 1, 20), 10, QLatin1Char('0'));
    // Without padding, existing leading zeros disappear: "007" becomes "7".
    return QString::number(n);
}

void Tdm_wedb::Uebernehme_Grundbuch(const QVariant &Anlage, int Vertrag)
{
    const Zeilen gb = Lese(wedb::Grundbuch(), {Anlage});
    // The new key of each entry is kept for its parcels, which belong to the entry as well as to
    // the contract.
    for (int g = 0; g < gb.Anzahl(); ++g) {
        // every entry gets the unit's sheet and running number
        const QVariant eintrag =
            Anhaengen(S("GRUNDBUCH"), &gb, g, {kSpalteID, kVertrag},
                      {{kVertrag, Vertrag},
                       {S("GRUNDBUCHBLATT"), m_einheit.Wert(0, S("GRUNDBUCH_BLATT"))},
                       {S("GRUNDBUCH_LFD_NR"), Laufende_Nummer(m_einheit.Wert(0, S("GRUNDBUCH_LFD_NR")))}});
        // The parcels are looked up with the entry's key in the valuation database but stored with
        // the key from the main database. Mixing up the two would attach them to a foreign entry.
        const Zeilen fs = Lese(wedb::Flurstuecke(), {gb.Wert(g, kSpalteID)});
        for (int f = 0; f < fs.Anzahl(); ++f)
            Anhaengen(S("FLURSTUECKE"), &fs, f, {kSpalteID, S("ID_GRUNDBUCH")},
                      {{S("ID_GRUNDBUCH"), eintrag}, {kVertrag, Vertrag}});
    }
}

void Tdm_wedb::Uebernehme_Gebaeude(int Vertrag)
{
    const Art *a = art(m_objektart);
    QVariantMap setzen {
        {kVertrag, Vertrag},
        {S("ENERGIEBEDARF_KW"), m_gebaeude.Wert(0, S("ENERGIEBEDARF_VERBRAUCH"))},
        // the values a new building starts with
        {S("CHECK_FOLGENUTZUNG"), 1},
        {S("HAUPTGEBAEUDE"), 0},
        {S("RND_AUS_ASSISTENT"), 0},
        {S("ZUSEINFLUSS_FLAG"), 0},
        {S("NHK_ZUAB_ART"), 2},
    };
    const QVariant flaeche = m_einheit.Wert(0, S("WOHNFLAECHE"));
    // Without a known kind there is no column to put the floor area into, and without an area the
    // column is left alone. For kind 1 the area goes to FLAECHE_MEH_P.
    if (a && !leer(flaeche))
        setzen.insert(S(a->Flaeche), flaeche);
    QStringList ohne {kSpalteID, kVertrag, S("ID_BWK")};
    // When the building was read with the older column list, PASSIVHAUS is not copied even if the
    // row has a column of that name.
    if (FGebaeude_alt)
        ohne << S("PASSIVHAUS");
    // The new key is needed at once: the NHK_2000 row and the rental unit both point to it.
    m_neuesGebaeude = Anhaengen(S("GEBAEUDE"), &m_gebaeude, 0, ohne, setzen);
    Uebernehme_Baujahr(m_neuesGebaeude);
    // Mappings read the valuation database, so they need the building's key there and not the one
    // just drawn.
    Ermittle_Zuordnungswerte(S("GEBAEUDE"), m_gebaeude.Wert(0, kSpalteID));
    // The order of these calls matters: Uebernehme_Lage fills m_lagequalitaet, which
    // Uebernehme_Teileigentum stores as WOHNLAGE.
    Uebernehme_Lage(Vertrag);
    Uebernehme_Einheit(Vertrag, m_neuesGebaeude);
    Uebernehme_Teileigentum(Vertrag);
}

void Tdm_wedb::Uebernehme_Baujahr(const QVariant &Gebaeude)
{
    const QVariant fiktiv = m_gebaeude.Wert(0, S("FIKTIVES_BAUJAHR"));
    // A fictitious year of construction takes precedence when it is filled and not 0: with 1985
    // beside a real 1960, 1985 is stored; with 0 or nothing, 1960.
    const QVariant baujahr = zahl(fiktiv) != 0 ? fiktiv : m_gebaeude.Wert(0, S("BAUJAHR"));
    // There is no source row here, so apart from a key of its own the NHK_2000 row gets just these
    // two columns.
    Anhaengen(S("NHK_2000"), nullptr, 0, {}, {{kGebaeude, Gebaeude}, {S("BAUJAHR"), baujahr}});
}

void Tdm_wedb::Uebernehme_Lage(int Vertrag)
{
    const QVariant mass = m_gebaeude.Wert(0, S("MASS_BAULICHE_NUTZUNG"));
    // The texts and numbers whose columns have another name here are passed on unchanged. State,
    // use and type may hold either a key or a name and go through Listeneintrag, while
    // ERSCHL_BEITRAG holds a key of the valuation database and is translated by its text. An entry
    // that cannot be found leaves its column empty and is reported at the end.
    QVariantMap setzen {
        {kVertrag, Vertrag},
        {S("LAGE_RELATIV_TXT"), m_gebaeude.Wert(0, S("LAGE_RELATIV"))},
        {S("LAGE_HIMMEL_TXT"), m_gebaeude.Wert(0, S("LAGE_HIMMELSRICHTUNG"))},
        {S("LAGE_ERSCHLIESS_TXT"), m_gebaeude.Wert(0, S("LAGE_ERSCHLIESSUNGSSYSTEM"))},
        {S("BRW_ZONE"), m_gebaeude.Wert(0, S("BRW_NUMMER"))},
        {S("MASS_1"), 1},
        {S("ERSCHL_ZUSTAND"), Listeneintrag(S("N_ERSCHL_ZUSTAND"), m_gebaeude.Wert(0, S("ERSCHLIESSUNG_ZUSTAND")),
                                            QStringLiteral("Erschließungszustand"))},
        {S("BAUW_ART_NUTZUNG"), Listeneintrag(S("N_ART_BAUL_NUTZ"), m_gebaeude.Wert(0, S("BAUWEISE_ART_DER_NUTZUNG")),
                                              QStringLiteral("Art der baulichen Nutzung"))},
        {S("BAUW_TYP"),
         Listeneintrag(S("N_TYP_BAUL_NUTZ"), m_gebaeude.Wert(0, S("BAUWEISE_TYP")), QStringLiteral("Typ"))},
        {S("BAUW_VOLLGESCHOSSE"), m_gebaeude.Wert(0, S("ANZAHL_GESCHOSSE"))},
        {S("ERSCHL_BEITRAG"), Uebersetze(S("N_ERSCHLIESSUNG_BEITRAG"), m_gebaeude.Wert(0, S("ERSCHLIESSUNG_BEITRAG")),
                                         S("N_ERSCHL_BEITRAG"), QStringLiteral("Erschließungsbeitrag"))},
    };
    // Set only when the building has a value; MASS_1 is 1 in either case.
    if (!leer(mass))
        setzen.insert(S("MASS_TATS_1"), mass);
    // The building's row serves as source a second time, because it also holds the location data.
    // Anhaengen picks the columns that UNBEBAURLAND has.
    Anhaengen(S("UNBEBAURLAND"), &m_gebaeude, 0, {kSpalteID, S("ID_BEMERKUNGEN"), kVertrag}, setzen);
    // Kept for the condominium record, which is written after the rental unit.
    m_lagequalitaet = m_gebaeude.Wert(0, S("LAGEQUALITAET"));
}

void Tdm_wedb::Uebernehme_Einheit(int Vertrag, const QVariant &Gebaeude)
{
    // Keys pointing into the valuation database are left out and replaced by those of the new
    // building and contract. NUTZUNG_PRIVAT follows from m_art: kind 2 gives 6 and so 0, kind 1
    // gives 5 and so 1, and an unknown kind also gives 1.
    Anhaengen(S("MIETEINHEITEN"), &m_einheit, 0, {kGebaeude, kSpalteID, kVertrag, S("ID_BWK")},
              {{kGebaeude, Gebaeude},
               {kVertrag, Vertrag},
               {S("ETAGE"), m_einheit.Wert(0, S("GESCHOSS"))},
               {S("NUTZUNG"), m_einheit.Wert(0, S("SONDEREIGENTUM"))},
               {S("PLAN_NR"), m_einheit.Wert(0, S("AUFTEILUNGSPLAN_NR"))},
               // as the buildings module starts a rental unit: the first of
               // the building, commercial for part ownership
               {S("LFD_NR"), 1},
               {S("NUTZUNG_PRIVAT"), m_art == 6 || m_art == 12 || m_art == 14 ? 0 : 1}});
    const QVariant recht = m_einheit.Wert(0, S("SONDERNUTZUNGSRECHT"));
    // A right noted as text on the unit becomes a row of its own, next to those
    // Uebernehme_Teileigentum copies from the unit's list of rights.
    if (!leer(recht))
        Anhaengen(S("SONDERNUTZUNG"), nullptr, 0, {}, {{kVertrag, Vertrag}, {S("BEZ"), recht}});
    Ermittle_Zuordnungswerte(S("EINHEIT"), m_einheit.Wert(0, kSpalteID));
}

void Tdm_wedb::Uebernehme_Teileigentum(int Vertrag)
{
    const QVariant einheit = m_einheit.Wert(0, kSpalteID);
    // Parts and equipment are read before the record is written, because the record itself gets
    // BESBAUT_ART and BESEINR_ART only when such rows exist. The rows themselves follow after it.
    const Zeilen teile = Lese(wedb::Bauteile(), {einheit});
    const Zeilen einrichtungen = Lese(wedb::Einrichtungen(), {einheit});
    const Zeilen rechte = Lese(wedb::Sondernutzung(), {einheit});

    // 1. the condominium record
    const Art *a = art(m_objektart);
    QVariantMap setzen {
        {kVertrag, Vertrag},
        {S("ANZAHL_GESCHOSSE"), m_gebaeude.Wert(0, S("ANZAHL_GESCHOSSE"))},
        {S("STANDARD"), m_einheit.Wert(0, S("AUSSTATTUNGSSTANDARD"))},
        {S("WOHNLAGE"), m_lagequalitaet},
        {S("TEILMARKT"), Uebersetze(S("N_TEILMARKT"), m_einheit.Wert(0, S("TEILMARKT")), S("N_TEILMARKT"),
                                    QStringLiteral("Teilmarkt"))},
    };
    // The source column depends on the kind: kinds 1 and 3 read ANZAHL_SONDEREIGENTUEMER, kinds 2
    // and 4 ANZAHL_TEILEIGENTUME. A count of 0 is treated as not recorded and is not written.
    if (a && zahl(m_gebaeude.Wert(0, S(a->Wohnungen))) != 0)
        setzen.insert(S("ANZAHL_WTE"), m_gebaeude.Wert(0, S(a->Wohnungen)));
    // The same rule for the number of units in the whole complex, which Uebernehme_Anlage kept
    // from the complex row.
    if (zahl(m_anzahlEinheiten) != 0)
        setzen.insert(S("ANZAHL_ANLAGE"), m_anzahlEinheiten);
    if (!teile.Leer())
        setzen.insert(S("BESBAUT_ART"), 0);
    if (!einrichtungen.Leer())
        setzen.insert(S("BESEINR_ART"), 0);
    // The unit is the source row here too. Its TEILMARKT is a key of the valuation database and is
    // therefore replaced by the key found through its text.
    Anhaengen(S("TEILEIGENTUM"), &m_einheit, 0, {kSpalteID, kVertrag, S("TEILMARKT")}, setzen);
    // 2. special parts (kind 1) and special equipment (kind 3) of the flat
    for (const auto &[zeilen, artNr] : {std::pair {&teile, 1}, std::pair {&einrichtungen, 3}})
        for (int i = 0; i < zeilen->Anzahl(); ++i)
            Anhaengen(S("BAUTEILEINRICHTUNG"), zeilen, i, {kSpalteID, kGebaeude, kVertrag, S("ID_EINHEIT")},
                      {{kVertrag, Vertrag}, {S("ART"), artNr}});
    // 3. special-use rights
    for (int i = 0; i < rechte.Anzahl(); ++i)
        Anhaengen(S("SONDERNUTZUNG"), &rechte, i, {kSpalteID, kVertrag, S("ID_EINHEIT")}, {{kVertrag, Vertrag}});
}

void Tdm_wedb::Uebernehme_Freie_Definition(int Vertrag)
{
    QVariantMap setzen {{kVertrag, Vertrag}, {S("ART"), m_art}};
    // the labels of the most recent contract of the same type
    QStringList labels;
    // The order of this list is the order of the SELECT, and the loop below relies on it to pair
    // names with values: index 0 is FREI_TEXT_1_LABEL, 8 is FREI_ZAHL_1_EINHEIT and 16 is
    // FREI_ZAHL_1_LABEL.
    for (int i = 1; i <= 8; ++i)
        labels << QStringLiteral("FREI_TEXT_%1_LABEL").arg(i);
    for (int i = 1; i <= 8; ++i)
        labels << QStringLiteral("FREI_ZAHL_%1_EINHEIT").arg(i);
    for (int i = 1; i <= 8; ++i)
        labels << QStringLiteral("FREI_ZAHL_%1_LABEL").arg(i);
    // The highest contract key comes first, and only that row is read. The new contract cannot
    // find itself, because its own row is inserted at the end of this method.
    qz::fb::Statement &s = Anweisung(QStringLiteral("SELECT ") + labels.join(QStringLiteral(", "))
                                     + S(" FROM FREIE_DEFINITION WHERE ART = ? ORDER BY ID_VERTRAGSDATEN DESC"));
    s.param(0).setValue(m_art);
    s.execute();
    // If there is no earlier contract of this kind, the labels are simply not set.
    if (!s.eof())
        for (int i = 0; i < labels.size(); ++i)
            setzen.insert(labels.at(i), s.value(i));
    s.close();
    // the mapping values
    for (int i = 0; i < 8; ++i) {
        const QVariant text = FTextzuordnungen[static_cast<size_t>(i)].Wert;
        const QVariant zahlwert = FZahlzuordnungen[static_cast<size_t>(i)].Wert;
        // An empty text is stored as null and not as an empty string. Slot i goes to the fields
        // numbered i + 1, and a mapped value that cannot be read as a number leaves its number
        // field empty.
        const QString t = Zuordnung_Als_Text(text);
        setzen.insert(QStringLiteral("FREI_TEXT_%1").arg(i + 1), t.isEmpty() ? QVariant() : QVariant(t));
        setzen.insert(QStringLiteral("FREI_ZAHL_%1").arg(i + 1), Zuordnung_Als_Zahl(zahlwert));
    }
    Anhaengen(S("FREIE_DEFINITION"), nullptr, 0, {}, setzen);
}

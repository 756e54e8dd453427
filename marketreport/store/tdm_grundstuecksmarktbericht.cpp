/*
 * Holds the list of market reports for display and deletion, and copies whole reports or single
 * outline entries. The list runs in a list transaction of its own, which is committed when the
 * list is closed. A report copy runs in one separate transaction: the report row is inserted
 * first, then its outline is walked from the top entries down, and each entry gets copies of its
 * search profiles. The copy steps report failure by return value and add texts to the caller's
 * message list; only GMB_Kopieren ends a transaction, while Eintrag_Kopieren leaves that to its
 * caller.
 */
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "marketreport/store/gmb_zeilen.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/types.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/profiles/profilanweisung.h"
#include "search/profiles/tdm_suchprofile.h"

using namespace qz;

namespace {

// The construction-year columns a report copy takes over, in the order of
// its statements.
const QStringList kGruppenspalten = {
    QStringLiteral("BJ_GR2_VON"),     QStringLiteral("BJ_GR3_BIS"),     QStringLiteral("BJ_GR3_VON"),
    QStringLiteral("BJ_GR4_BIS"),     QStringLiteral("BJ_GR4_VON"),     QStringLiteral("BJ_GR5_BIS"),
    QStringLiteral("BJ_GR5_VON"),     QStringLiteral("BJ_GR6_BIS"),     QStringLiteral("bj_neubau"),
    QStringLiteral("BJ_GR2_VON_WTE"), QStringLiteral("BJ_GR3_BIS_WTE"), QStringLiteral("BJ_GR3_VON_WTE"),
    QStringLiteral("BJ_GR4_BIS_WTE"), QStringLiteral("BJ_GR4_VON_WTE"), QStringLiteral("BJ_GR5_BIS_WTE"),
    QStringLiteral("BJ_GR5_VON_WTE"), QStringLiteral("BJ_GR6_BIS_WTE"), QStringLiteral("bj_neubau_WTE")};

// The columns of an outline row a copy takes over when they are set, in the
// order of its statement (the two profiles are copied, not shared).
const QStringList kEintragsspalten = {
    QStringLiteral("AKTIV"),
    QStringLiteral("ART"),
    QStringLiteral("AUSREISSERSCHRANKE_1"),
    QStringLiteral("AUSREISSERSCHRANKE_2"),
    QStringLiteral("AUSREISSERSCHRANKE_3"),
    QStringLiteral("AUSREISSERSCHRANKE_4"),
    QStringLiteral("AUTOMATISCHER_EINTRAG"),
    QStringLiteral("BESCHREIBUNG"),
    QStringLiteral("LFD_NR"),
    QStringLiteral("TEXT_INDIVIDUELL"),
    QStringLiteral("TEXT_STANDARD"),
    QStringLiteral("NR_STANDARD"),
    QStringLiteral("UNTERTYP"),
    QStringLiteral("ID_SUCHPROFIL"),
    QStringLiteral("ID_SUCHPROFIL_DETAIL"),
};
// The position in this list is the slot in the profile array of Zweig_Kopieren: 0 for
// ID_SUCHPROFIL, 1 for ID_SUCHPROFIL_DETAIL. Both names must also stand in kEintragsspalten, or
// the profiles would not be copied at all.
const QStringList kProfilspalten = {QStringLiteral("ID_SUCHPROFIL"), QStringLiteral("ID_SUCHPROFIL_DETAIL")};

// Ends with a blank because the callers append their WHERE clause directly. ID, ID_GMB and
// ID_GMB_INHALTSVERZEICHNIS are read to find the children and the level of an entry; they are not
// taken over as values, since a copy gets new ones.
const QString kEintragsauswahl = QStringLiteral(
    "SELECT AKTIV, ART, AUSREISSERSCHRANKE_1, AUSREISSERSCHRANKE_2, AUSREISSERSCHRANKE_3, AUSREISSERSCHRANKE_4, "
    "AUTOMATISCHER_EINTRAG, BESCHREIBUNG, ID, ID_GMB, ID_GMB_INHALTSVERZEICHNIS, ID_SUCHPROFIL, "
    "ID_SUCHPROFIL_DETAIL, LFD_NR, TEXT_INDIVIDUELL, TEXT_STANDARD, NR_STANDARD, UNTERTYP "
    "FROM GMB_INHALTSVERZEICHNIS ");

QString Fehlertext(const std::exception &e)
{
    return Meldung_Von(e);
}

} // namespace

TDM_Grundstuecksmarktbericht::TDM_Grundstuecksmarktbericht(Datenbankdienst &Datenbank, QObject *parent)
    : QObject(parent)
    , m_db(Datenbank)
    , m_profile(std::make_unique<TDM_Suchprofile>(&Datenbank.Hauptdatenbank(), this))
    , m_listentransaktion(
          std::make_unique<fb::Transaction>(&Datenbank.Hauptdatenbank(), fb::TransactionOptions::lists()))
    , m_loeschen(std::make_unique<data::UpdateSQL>(QStringLiteral("GMB")))
{
    queryGMB = new data::Query(&Datenbank.Hauptdatenbank(), m_listentransaktion.get(), this);
    queryGMB->sql().setText(
        QStringLiteral("select \r\nANZAHL, BEZEICHNUNG, GUTACHTERAUSSCHUSSKENNUNG, ID, JAHR, NOTIZ, STANDARD\r\nfrom "
                       "GMB\r\norder by STANDARD DESC, bezeichnung, jahr"));
    cdsGMB = new data::ClientDataSet(this);
    cdsGMB->setProvider(queryGMB);
    // the list changes only by deletions
    m_loeschen->deleteSQL.setText(QStringLiteral("DELETE FROM GMB WHERE ID=:OLD_ID"));
    cdsGMB->setUpdateObject(m_loeschen.get());
    // Standard reports are protected here, before the record leaves the list. The message is shown
    // at this point, so GMB_Loeschen has nothing more to tell the user when it catches the Abort.
    cdsGMB->beforeDelete = [](data::DataSet &ds) {
        if (ds.fieldByName(QStringLiteral("STANDARD")).asFloat() != 0) {
            MessageDlg(QStringLiteral("Ein Standardeintrag kann nicht gelöscht werden."), MessageType::Information,
                       DialogButton::Ok);
            data::abortOperation();
        }
    };
    // The callback is looked up at each scroll, so it may be set or replaced after construction,
    // and may stay empty.
    cdsGMB->afterScroll = [this](data::DataSet &ds) {
        if (OnAuswahlGeaendert)
            OnAuswahlGeaendert(ds);
    };
    dsGMB = new data::DataSource(cdsGMB, this);
}

TDM_Grundstuecksmarktbericht::~TDM_Grundstuecksmarktbericht()
{
    cdsGMB->close();
    queryGMB->close();
    // the list and its query use the list transaction and the delete
    // statement, which go with the members before the children would
    delete dsGMB;
    delete cdsGMB;
    delete queryGMB;
}

void TDM_Grundstuecksmarktbericht::GMB_Oeffnen()
{
    // Closing first writes pending deletions and ends the previous list transaction, so a repeated
    // call reads the list afresh.
    GMB_Schliessen();
    cdsGMB->open();
}

void TDM_Grundstuecksmarktbericht::GMB_Schliessen()
{
    // Deletions wait in the client data set until this point, so they have to be applied before
    // close(). The commit comes last, when neither the list nor its query is open on the
    // transaction any more.
    if (cdsGMB->isActive() && cdsGMB->changeCount() > 0)
        cdsGMB->applyUpdates(0);
    cdsGMB->close();
    queryGMB->close();
    if (m_listentransaktion->isActive())
        m_listentransaktion->commit();
}

bool TDM_Grundstuecksmarktbericht::GMB_Loeschen()
{
    // Only a refused deletion becomes false; any other exception passes on to the caller. A
    // successful call removes the record from the list, and GMB_Schliessen then writes the
    // deletion to the database.
    try {
        cdsGMB->deleteRecord();
        return true;
    } catch (const data::Abort &) {
        return false;
    }
}

// --- copy of a report -------------------------------------------------------------------------

int TDM_Grundstuecksmarktbericht::GMB_Kopieren(int Quelle_ID, const QString &Name, int Kennung, bool Mit_Kennung,
                                               QStringList &Meldungen)
{
    // Returns the ID of the new report, or -1 with the reasons in Meldungen, which is emptied
    // first. Everything from the report row to the last profile field is written in the
    // transaction created here, so a failure at any depth can be undone as a whole.
    Meldungen.clear();
    std::unique_ptr<fb::Transaction> t = m_db.Create_IBTransaction();
    fb::Database *db = &m_db.Hauptdatenbank();
    t->start();
    int ergebnis = -1;
    try {
        const QList<QVariantMap> quelle =
            gmb::Zeilen_Lesen(*db, *t,
                              QStringLiteral("SELECT JAHR, ANZAHL, ") + kGruppenspalten.join(QStringLiteral(", "))
                                  + QStringLiteral(" FROM GMB WHERE ID=:ID"),
                              {{QStringLiteral("ID"), Quelle_ID}});
        if (quelle.isEmpty()) {
            Meldungen << QStringLiteral("Die Berichtsvorlage konnte in der Datenbank nicht gefunden werden.");
            t->rollback();
            return -1;
        }
        const int neu = m_db.Get_Next_Key(QStringLiteral("p_GMB"));
        QStringList spalten {QStringLiteral("ID"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("JAHR"),
                             QStringLiteral("ANZAHL")};
        // Without Mit_Kennung the column is left out of the INSERT altogether; the identifier of
        // the source report is not carried over.
        if (Mit_Kennung)
            spalten << QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG");
        spalten << kGruppenspalten;
        QVariantMap werte;
        // The rows come with upper-case keys, hence toUpper() for names such as "bj_neubau"; the
        // parameter keeps the spelling used in the statement. ID and BEZEICHNUNG are not selected
        // from the source and get an empty value here, which the lines after the loop replace.
        for (const QString &s : spalten)
            werte.insert(s, quelle.first().value(s.toUpper()));
        werte.insert(QStringLiteral("ID"), neu);
        werte.insert(QStringLiteral("BEZEICHNUNG"), Name);
        if (Mit_Kennung) {
            werte.insert(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"), Kennung);
            // Must be set before the outline is copied, because GAAKennung_In_Suchprofil reads
            // this field for the copied profiles.
            GAAKennung = Kennung;
        }
        // The column list doubles as the parameter list: joining with ", :" after an opening ":"
        // gives "(:ID, :BEZEICHNUNG, :JAHR, ...", so each column needs a value under the same name
        // in werte.
        search::Profil_Anweisung(db, *t,
                                 QStringLiteral("INSERT INTO GMB (") + spalten.join(QStringLiteral(", "))
                                     + QStringLiteral(") VALUES (:") + spalten.join(QStringLiteral(", :")) + u')',
                                 werte);
        if (Inhaltsverzeichnis_Kopieren(Quelle_ID, neu, *t, Meldungen))
            ergebnis = neu;
    } catch (const std::exception &e) {
        Meldungen << QStringLiteral("Der GMB konnte nicht kopiert werden. Fehlermeldung: ") << Fehlertext(e);
    }
    // all or nothing: a failed copy leaves neither a report nor profiles
    if (ergebnis == -1)
        t->rollback();
    else
        t->commit();
    return ergebnis;
}

bool TDM_Grundstuecksmarktbericht::Inhaltsverzeichnis_Kopieren(int Quelle_ID, int Ziel_ID, fb::Transaction &Transaktion,
                                                               QStringList &Meldungen)
{
    fb::Database *db = &m_db.Hauptdatenbank();
    bool ok = true;
    try {
        const QList<QVariantMap> eintraege = gmb::Zeilen_Lesen(
            *db, Transaktion,
            kEintragsauswahl + QStringLiteral("WHERE ID_GMB=:IDGmb AND ID_GMB_INHALTSVERZEICHNIS IS NULL"),
            {{QStringLiteral("IDGmb"), Quelle_ID}});
        // Only top-level entries count as progress steps. A report with 5 chapters and 60 entries
        // below them advances 5 times, each step being made before its chapter is copied. Each
        // progress callback may be empty.
        if (Fortschritt.Maximum)
            Fortschritt.Maximum(static_cast<int>(eintraege.size()));
        if (Fortschritt.Starten)
            Fortschritt.Starten(QStringLiteral("GMB kopieren"));
        for (const QVariantMap &e : eintraege) {
            if (Fortschritt.Schritt)
                Fortschritt.Schritt();
            if (!Zweig_Kopieren(e, Ziel_ID, Transaktion, Meldungen)) {
                ok = false;
                break;
            }
        }
    } catch (const std::exception &e) {
        Meldungen << QStringLiteral("Der GMB konnte nicht kopiert werden. Fehlermeldung: ") << Fehlertext(e);
        ok = false;
    }
    // Stands outside the try block so that the progress display is also ended after a failed
    // branch or an exception.
    if (Fortschritt.Beenden)
        Fortschritt.Beenden();
    return ok;
}

int TDM_Grundstuecksmarktbericht::Profil_Kopieren(fb::Transaction &Transaktion, const QVariant &Profil,
                                                  QStringList &Meldungen)
{
    return m_profile->Suchprofil_Kopieren(Transaktion, Profil.toInt(), Meldungen);
}

// Copies one entry and then, by recursion, everything below it. Eltern_ID is the new report for a
// top-level entry and the new parent entry otherwise. If entry 7 of a report is copied into report
// 40 and becomes 101, it gets ID_GMB 40, and its child gets ID_GMB_INHALTSVERZEICHNIS 101. False
// stops the whole walk; nothing is rolled back here.
bool TDM_Grundstuecksmarktbericht::Zweig_Kopieren(const QVariantMap &Quelle, int Eltern_ID,
                                                  fb::Transaction &Transaktion, QStringList &Meldungen)
{
    fb::Database *db = &m_db.Hauptdatenbank();
    const int quelleId = Quelle.value(QStringLiteral("ID")).toInt();
    try {
        // An entry hangs either at a report or at another entry. An empty ID_GMB therefore marks a
        // child, and the copy fills the same one of the two columns as its source.
        const bool kind = Quelle.value(QStringLiteral("ID_GMB")).isNull();
        QStringList spalten {QStringLiteral("ID"),
                             kind ? QStringLiteral("ID_GMB_INHALTSVERZEICHNIS") : QStringLiteral("ID_GMB")};
        // Kept apart from the column names because the parent value is bound as :ID_MASTER,
        // whichever of the two parent columns receives it.
        QStringList platzhalter {QStringLiteral(":ID"), QStringLiteral(":ID_MASTER")};
        const int neu = m_db.Get_Next_Key(QStringLiteral("p_GMB_INHALTSVERZEICHNIS"));
        QVariantMap werte {{QStringLiteral("ID"), neu}, {QStringLiteral("ID_MASTER"), Eltern_ID}};
        int profile[2] = {0, 0};
        for (const QString &s : kEintragsspalten) {
            const QVariant v = Quelle.value(s);
            // An empty source column is left out of the INSERT, so columns, placeholders and
            // values must grow together, in the same order.
            if (v.isNull())
                continue;
            spalten << s;
            platzhalter << QLatin1Char(':') + s;
            const int p = static_cast<int>(kProfilspalten.indexOf(s));
            // Profile columns get the ID of a fresh copy instead of the source value, so that
            // editing the copied report leaves the profiles of its source alone. If the copy fails
            // with -1, the entry is not inserted and the branch ends.
            if (p >= 0) {
                profile[p] = Profil_Kopieren(Transaktion, v, Meldungen);
                if (profile[p] == -1)
                    return false;
                werte.insert(s, profile[p]);
            } else {
                werte.insert(s, v);
            }
        }
        search::Profil_Anweisung(db, Transaktion,
                                 QStringLiteral("INSERT INTO GMB_INHALTSVERZEICHNIS\n(") + spalten.join(u',')
                                     + QStringLiteral(")\nVALUES\n(") + platzhalter.join(u',') + u')',
                                 werte);
        GAAKennung_In_Suchprofil(Transaktion, profile[0]);
        GAAKennung_In_Suchprofil(Transaktion, profile[1]);
        // The children are looked up by the old ID but inserted below the new one, so the parent
        // row is already written when they refer to it.
        const QList<QVariantMap> kinder = gmb::Zeilen_Lesen(
            *db, Transaktion,
            kEintragsauswahl
                + QStringLiteral("WHERE ID_GMB_INHALTSVERZEICHNIS=:IDGmbInhaltsverzeichnis AND ID_GMB IS NULL"),
            {{QStringLiteral("IDGmbInhaltsverzeichnis"), quelleId}});
        for (const QVariantMap &k : kinder)
            if (!Zweig_Kopieren(k, neu, Transaktion, Meldungen))
                return false;
        return true;
    } catch (const std::exception &e) {
        // Each level catches its own exceptions, so the message names the entry that failed; the
        // levels above only see false and add no text of their own.
        Meldungen << QStringLiteral("Der Inhaltsverzeichniseintrag (ID: %1) konnte nicht kopiert werden. "
                                    "Fehlermeldung: ")
                         .arg(quelleId)
                  << Fehlertext(e);
        return false;
    }
}

// Writes the name belonging to GAAKennung, not its number, into the profile's SE_GAAKennung field.
// An unknown identifier or a profile without this field leaves everything as it is and counts as
// no error.
void TDM_Grundstuecksmarktbericht::GAAKennung_In_Suchprofil(fb::Transaction &Transaktion, int Profil_ID)
{
    fb::Database *db = &m_db.Hauptdatenbank();
    const QList<QVariantMap> name = gmb::Zeilen_Lesen(
        *db, Transaktion, QStringLiteral("SELECT BEZ  FROM N_GUTACHTERAUSSCHUSSKENNUNG WHERE ID =:ID"),
        {{QStringLiteral("ID"), GAAKennung}});
    if (name.isEmpty())
        return;
    const QList<QVariantMap> felder =
        gmb::Zeilen_Lesen(*db, Transaktion,
                          QStringLiteral("SELECT ID FROM SUCHFELDER WHERE (ID_SUCHPROFILE "
                                         "=:ID_SUCHPROFILE) AND (KOMPONENTE =:KOMPONENTE) ORDER BY ID"),
                          {{QStringLiteral("ID_SUCHPROFILE"), Profil_ID},
                           {QStringLiteral("KOMPONENTE"), QStringLiteral("SE_GAAKennung")}});
    if (felder.isEmpty())
        return;
    // If the profile holds several such fields, only the one with the lowest ID is changed.
    search::Profil_Anweisung(db, Transaktion, QStringLiteral("UPDATE SUCHFELDER SET WERT =:WERT WHERE (ID = :ID)"),
                             {{QStringLiteral("WERT"), name.first().value(QStringLiteral("BEZ"))},
                              {QStringLiteral("ID"), felder.first().value(QStringLiteral("ID"))}});
}

// --- copy of one entry -----------------------------------------------------------------------------

bool TDM_Grundstuecksmarktbericht::Eintrag_Kopieren(bool Oberste_Ebene, int Bericht_ID, fb::Transaction &Transaktion,
                                                    QStringList &Meldungen, int &Neue_ID, int Quelle_ID, int Eltern_ID)
{
    // Copies a single entry to the end of a level, without its children and without adjusting the
    // committee identifier in its profiles. The caller owns the transaction and should roll it
    // back on false, since profiles copied before the failure are already written in it.
    fb::Database *db = &m_db.Hauptdatenbank();
    try {
        const QList<QVariantMap> ebene = gmb::Zeilen_Lesen(
            *db, Transaktion,
            QStringLiteral("SELECT COUNT(ID) AS ANZAHL, MAX(LFD_NR) AS MAXLFDNR FROM GMB_INHALTSVERZEICHNIS ")
                + (Oberste_Ebene ? QStringLiteral("WHERE ID_GMB_INHALTSVERZEICHNIS IS NULL AND ID_GMB=:ID")
                                 : QStringLiteral("WHERE ID_GMB_INHALTSVERZEICHNIS=:ID AND ID_GMB IS NULL")),
            {{QStringLiteral("ID"), Oberste_Ebene ? Bericht_ID : Eltern_ID}});
        // COUNT delivers a row even for a level without entries, so the number itself is checked.
        // An empty level gives false without any message.
        if (ebene.isEmpty() || ebene.first().value(QStringLiteral("ANZAHL")).toInt() == 0)
            return false;
        const int maxLfdNr = ebene.first().value(QStringLiteral("MAXLFDNR")).toInt();
        const QList<QVariantMap> quelle =
            gmb::Zeilen_Lesen(*db, Transaktion, QStringLiteral("SELECT * FROM GMB_INHALTSVERZEICHNIS WHERE ID=:ID"),
                              {{QStringLiteral("ID"), Quelle_ID}});
        // Caught at the end of this method, so the caller finds it as a message and gets false.
        if (quelle.isEmpty())
            throw Exception(QStringLiteral("Der Gliederungspunkt ist nicht mehr vorhanden."));
        const QVariantMap &q = quelle.first();
        QStringList spalten {QStringLiteral("ID"),
                             Oberste_Ebene ? QStringLiteral("ID_GMB") : QStringLiteral("ID_GMB_INHALTSVERZEICHNIS")};
        QStringList platzhalter {QStringLiteral(":ID"), QStringLiteral(":ID_MASTER")};
        const int neu = m_db.Get_Next_Key(QStringLiteral("p_GMB_INHALTSVERZEICHNIS"));
        // The copy goes behind the last entry: a highest LFD_NR of 7 gives 8. The prefix takes 10
        // characters, so at most 245 of the original text remain within the limit of 255.
        QVariantMap werte {
            {QStringLiteral("ID"), neu},
            {QStringLiteral("ID_MASTER"), Oberste_Ebene ? Bericht_ID : Eltern_ID},
            {QStringLiteral("AUTOMATISCHER_EINTRAG"), 0},
            {QStringLiteral("LFD_NR"), maxLfdNr + 1},
            {QStringLiteral("TEXT_INDIVIDUELL"),
             (QStringLiteral("Kopie von ") + q.value(QStringLiteral("TEXT_INDIVIDUELL")).toString()).left(255)}};
        for (const QString &s : kEintragsspalten) {
            // These three already have their values above; taking them here too would overwrite
            // them with those of the source and name the columns twice in the INSERT.
            if (s == QLatin1String("AUTOMATISCHER_EINTRAG") || s == QLatin1String("LFD_NR")
                || s == QLatin1String("TEXT_INDIVIDUELL"))
                continue;
            const QVariant v = q.value(s);
            if (v.isNull())
                continue;
            spalten << s;
            platzhalter << QLatin1Char(':') + s;
            if (kProfilspalten.contains(s)) {
                const int p = Profil_Kopieren(Transaktion, v, Meldungen);
                if (p == -1)
                    return false;
                werte.insert(s, p);
            } else {
                werte.insert(s, v);
            }
        }
        // Added outside the loop because they are written even when the source column is empty.
        for (const char *immer : {"TEXT_INDIVIDUELL", "AUTOMATISCHER_EINTRAG", "LFD_NR"}) {
            spalten << QString::fromLatin1(immer);
            platzhalter << QLatin1Char(':') + QString::fromLatin1(immer);
        }
        search::Profil_Anweisung(db, Transaktion,
                                 QStringLiteral("INSERT INTO GMB_INHALTSVERZEICHNIS\n(") + spalten.join(u',')
                                     + QStringLiteral(")\nVALUES\n(") + platzhalter.join(u',') + u')',
                                 werte);
        // Set only after the INSERT went through; on failure the caller's variable keeps its old
        // value.
        Neue_ID = neu;
        return true;
    } catch (const std::exception &e) {
        Meldungen
            << QStringLiteral("Der Gliederungspunkt (ID: %1) konnte nicht kopiert werden. Meldung: ").arg(Quelle_ID)
            << Fehlertext(e);
        return false;
    }
}

#include "lookup/tdm_nachschlagelisten.h"

#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

using namespace qz;

TDM_Nachschlagelisten::TDM_Nachschlagelisten(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , IBTransaction_Suche(
          std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra, fb::TransactionOptions::lists()))
    , IBQuery_N_GEMARKUNGSSCHLUESSEL(
          std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, IBTransaction_Suche.get()))
    , IBQuery_N_RWHWFLAECHE(std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, IBTransaction_Suche.get()))
    , dsN_GEMARKUNGSSCHLUESSEL(new data::DataSource(IBQuery_N_GEMARKUNGSSCHLUESSEL.get(), this))
    , dsN_RWHWFLAECHE(new data::DataSource(IBQuery_N_RWHWFLAECHE.get(), this))
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("DM_Nachschlagelisten"));
    IBTransaction_Suche->setDefaultAction(fb::TransactionAction::Rollback);
    IBQuery_N_GEMARKUNGSSCHLUESSEL->setObjectName(QStringLiteral("IBQuery_N_GEMARKUNGSSCHLUESSEL"));
    IBQuery_N_GEMARKUNGSSCHLUESSEL->sql().setText(QStringLiteral("select * from N_GEMARKUNGSSCHLUESSEL"));
    IBQuery_N_RWHWFLAECHE->setObjectName(QStringLiteral("IBQuery_N_RWHWFLAECHE"));
    IBQuery_N_RWHWFLAECHE->sql().setText(QStringLiteral("select * from N_RWHWFLAECHE"));
    Datenbanken->Set_Kataster_Dienst(this);
}

TDM_Nachschlagelisten::~TDM_Nachschlagelisten()
{
    if (m_dm)
        m_dm->Set_Kataster_Dienst(nullptr);
    try {
        IBQuery_N_GEMARKUNGSSCHLUESSEL->close();
        IBQuery_N_RWHWFLAECHE->close();
        if (IBTransaction_Suche->isActive())
            IBTransaction_Suche->rollback();
    } catch (...) { }
}

void TDM_Nachschlagelisten::Suche_Beenden(data::Query &Liste)
{
    Liste.close();
    if (IBTransaction_Suche->isActive())
        IBTransaction_Suche->rollback();
}

QVariant TDM_Nachschlagelisten::Suche(const QStringList &Zeilen, const QVariantList &Werte,
                                      const Gemarkungsauswahl &Auswahl)
{
    data::Query &q = *IBQuery_N_GEMARKUNGSSCHLUESSEL;
    if (IBTransaction_Suche->isActive())
        IBTransaction_Suche->rollback();
    q.close();
    // the values are bound, never pasted into the statement
    q.sql().setLines(Zeilen);
    for (int i = 0; i < Werte.size(); ++i)
        q.params()[i].setValue(Werte.at(i));
    QVariant ergebnis;
    try {
        q.open();
        q.last();
        q.first();
        const int anzahl = q.recordCount();
        if (anzahl == 1)
            ergebnis = q.fieldByName(Auswahl.Spalte).value();
        else if (anzahl > 1 && Gemarkungsliste_Anzeigen && Gemarkungsliste_Anzeigen(q, Auswahl))
            ergebnis = q.fieldByName(Auswahl.Spalte).value();
    } catch (...) {
        Suche_Beenden(q);
        throw;
    }
    // whatever the picker changed in the list is discarded
    Suche_Beenden(q);
    return ergebnis;
}

namespace {

const QString kTitel = QStringLiteral("Gemarkungsschlüssel");

TDM_Nachschlagelisten::Gemarkungsauswahl Schluesselauswahl()
{
    return {QStringLiteral("GEMARKUNGSSCHLUESSEL"),
            kTitel,
            {QStringLiteral("Zu der von Ihnen eingegebene Gemarkung wurden mehrere"),
             QStringLiteral("Gemarkungsschlüssel erfasst."),
             QStringLiteral("Bitte wählen Sie den gültigen Gemarkungsschlüssel aus.")}};
}

} // namespace

void TDM_Nachschlagelisten::Suche_Gemarkung_zu_Schluessel(const QString &Schluessel, QString &Gemarkung)
{
    Gemarkung.clear();
    const QString schluessel = Schluessel.trimmed();
    if (schluessel.isEmpty())
        return;
    const QVariant v =
        Suche({QStringLiteral("select * from N_GEMARKUNGSSCHLUESSEL"),
               QStringLiteral("WHERE GEMARKUNGSSCHLUESSEL=:Schluessel"), QStringLiteral("ORDER BY GEMARKUNG")},
              {schluessel},
              {QStringLiteral("GEMARKUNG"),
               QStringLiteral("Gemarkung"),
               {QStringLiteral("Der von Ihnen eingegebene Gemarkungsschlüssel wurde zu "),
                QStringLiteral("mehreren Gemarkungen erfasst."),
                QStringLiteral("Bitte wählen Sie die gültige Gemarkung aus.")}});
    if (!v.isNull())
        Gemarkung = v.toString();
}

void TDM_Nachschlagelisten::Suche_Schluessel_zu_Gemarkung(const QString &Gemarkung, QString &Schluessel)
{
    const QString gemarkung = Gemarkung.trimmed();
    if (gemarkung.isEmpty())
        return;
    const QVariant v =
        Suche({QStringLiteral("select * from N_GEMARKUNGSSCHLUESSEL"), QStringLiteral("WHERE GEMARKUNG=:Gemarkung"),
               QStringLiteral("ORDER BY GEMARKUNGSSCHLUESSEL")},
              {gemarkung}, Schluesselauswahl());
    // without a key the caller's value stays
    if (!v.isNull())
        Schluessel = v.toString();
}

bool TDM_Nachschlagelisten::Suche_Schluessel_zu_Gemarkung_Gemeinde(const QString &Gemeinde, const QString &Gemarkung,
                                                                   QString &Schluessel)
{
    Schluessel.clear();
    const QString gemeinde = Gemeinde.trimmed();
    const QString gemarkung = Gemarkung.trimmed();
    if (gemeinde.isEmpty() || gemarkung.isEmpty())
        return false;
    const QVariant v = Suche({QStringLiteral("select GEMARKUNGSSCHLUESSEL from N_ORTGEMARKUNGSSCHLUESSEL"),
                              QStringLiteral("WHERE GEMARKUNG=:Gemarkung"), QStringLiteral("AND GEMEINDE=:Gemeinde"),
                              QStringLiteral("ORDER BY GEMARKUNGSSCHLUESSEL")},
                             {gemarkung, gemeinde}, Schluesselauswahl());
    if (v.isNull())
        return false;
    Schluessel = v.toString();
    return !Schluessel.isEmpty();
}

bool TDM_Nachschlagelisten::Suche_RWHWFlaeche(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                                              const QString &Nenner, double &Rechtswert, double &Hochwert,
                                              double &Flaeche)
{
    const QString gemarkung = Gemarkung.trimmed();
    const QString flur = Flur.trimmed();
    const QString zaehler = Zaehler.trimmed();
    const QString nenner = Nenner.trimmed();
    if (gemarkung.isEmpty() || zaehler.isEmpty())
        return false;
    data::Query &q = *IBQuery_N_RWHWFLAECHE;
    if (IBTransaction_Suche->isActive())
        IBTransaction_Suche->rollback();
    q.close();
    QStringList zeilen {QStringLiteral("select * from N_RWHWFLAECHE"), QStringLiteral("WHERE GEMARKUNG=:Gemarkung")};
    if (!flur.isEmpty())
        zeilen << QStringLiteral("AND FLUR=:Flur");
    zeilen << QStringLiteral("AND FLURSTUECK_1=:Zaehler");
    zeilen << (nenner.isEmpty() ? QStringLiteral("AND FLURSTUECK_2 IS NULL")
                                : QStringLiteral("AND FLURSTUECK_2=:Nenner"));
    zeilen << QStringLiteral("ORDER BY HW, RW, FLAECHE");
    q.sql().setLines(zeilen);
    q.paramByName(QStringLiteral("Gemarkung")).setValue(gemarkung);
    if (!flur.isEmpty())
        q.paramByName(QStringLiteral("Flur")).setValue(flur);
    q.paramByName(QStringLiteral("Zaehler")).setValue(zaehler);
    if (!nenner.isEmpty())
        q.paramByName(QStringLiteral("Nenner")).setValue(nenner);
    bool gefunden = false;
    try {
        q.open();
        q.last();
        q.first();
        if (q.recordCount() == 1) {
            Rechtswert = q.fieldByName(QStringLiteral("RW")).asFloat();
            Hochwert = q.fieldByName(QStringLiteral("HW")).asFloat();
            Flaeche = q.fieldByName(QStringLiteral("FLAECHE")).asFloat();
            gefunden = true;
        }
    } catch (...) {
        Suche_Beenden(q);
        throw;
    }
    Suche_Beenden(q);
    return gefunden;
}

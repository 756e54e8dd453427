/*
 * Builds search pages and dialogs from tables, fills their pick lists and moves values between
 * edits, hidden values and dialogs. Object names and properties link the steps: fsAufbauen notes
 * the source of a list on the control, and fsListen_Fuellen reads it there, so building must come
 * before filling. TForm_FS_Seite::Aufbauen runs both in that order. Hidden values are copied into
 * a transient dialog by name and come back only when it is accepted. Showing dialogs and choosing
 * land values go through callbacks shared by the pages.
 */
#include "search/ui/freieselektion_aufbau.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "schema/listenumstellung.h"
#include "search/criteria/tsearchstring.h"
#include "widgets/controls/ui/tbmdtcalpop.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchdate.h"
#include "widgets/controls/ui/tqz_searchedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <map>

namespace qz::search {

namespace {

// The supplementary kinds of use among the kinds of building use.
const char *const kfsErgaenzung = "(SORT_ORDER BETWEEN 19 AND 41) or (SORT_ORDER IN "
                                  "(46,47,48,49,51,52,53,55,56,57,73,74,75,76,77))";

// The bits are tested in order, so a code with both fsT and fsN is a text search. fsG has no test
// of its own: it ends in stAllgemein, as does a code without any type bit.
TQZ_SearchTypes fsSuchtyp(int code)
{
    if (code & fsT)
        return stString;
    if (code & fsN)
        return stNumber;
    return stAllgemein;
}

// The bits are independent and several checks can be bound to one edit. The code 73 (fsT 1, fsK 8,
// fsF 64) binds Steuerfeld_Suche and then Float_Suche.
void fsPruefungen(TQZ_SearchEdit *e, int code)
{
    if (code & fsK)
        Pruefung_Binden(e, Suchfeldpruefung::Art::Steuerfeld_Suche);
    if (code & fsI)
        Pruefung_Binden(e, Suchfeldpruefung::Art::Integer_Suche);
    if (code & fsF)
        Pruefung_Binden(e, Suchfeldpruefung::Art::Float_Suche);
    if (code & fsD)
        Pruefung_Binden(e, Suchfeldpruefung::Art::Datum_Suche);
    if (code & fsW)
        Pruefung_Binden(e, Suchfeldpruefung::Art::Integer);
}

// A double click on a chosen radio button unchooses it.
class fsAbwaehlen : public QObject
{
public:
    // The filter is a child of its button and is deleted with it, so the caller needs to keep no
    // pointer.
    explicit fsAbwaehlen(QRadioButton *b)
        : QObject(b)
    {
        b->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *b = static_cast<QRadioButton *>(o);
        if (e->type() == QEvent::MouseButtonDblClick && b->isChecked()) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusiveness is lifted for the moment. Returning true keeps the double click from
            // the button, which would otherwise take it as another press and could check itself
            // again.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
            return true;
        }
        return false;
    }
};

QString fsText(const char *t)
{
    return t ? QString::fromUtf8(t) : QString();
}

// letztesEdit carries the last edit of the row from one call to the next. Pick lists and date
// buttons attach to it, so in the table they must stand to the right of their edit; without one
// before them in the row, SetEdit gets null.
QWidget *fsElement(QWidget *eltern, const fsEl &el, QLineEdit *&letztesEdit)
{
    const QString name = QString::fromLatin1(el.name ? el.name : "");
    switch (el.art) {
    case fsEl::Label: {
        auto *l = new QLabel(fsText(el.text), eltern);
        l->setObjectName(name);
        return l;
    }
    case fsEl::Edit: {
        auto *e = new TQZ_SearchEdit(eltern);
        e->setObjectName(name);
        e->SetSearchType(fsSuchtyp(el.code));
        e->SetShowSearchEmpty(el.code & fsE);
        e->setMinimumWidth(70);
        fsPruefungen(e, el.code);
        letztesEdit = e;
        return e;
    }
    case fsEl::Combo: {
        auto *c = new TQZ_SearchCombo(eltern);
        c->setObjectName(name);
        c->SetEdit(letztesEdit);
        c->setMaximumWidth(TQZ_SearchCombo::kBreite);
        c->view()->setMinimumWidth(240);
        // fsListen_Fuellen later reads the source and table from these two properties, as the
        // table element itself is not kept.
        c->setProperty("Quelle", static_cast<int>(el.quelle));
        c->setProperty("Tabelle", fsText(el.tabelle));
        return c;
    }
    case fsEl::Datum: {
        auto *d = new TQZ_SearchDate(eltern);
        d->setObjectName(name);
        d->SetEdit(letztesEdit);
        d->setFixedWidth(24);
        return d;
    }
    case fsEl::Check: {
        auto *c = new QCheckBox(fsText(el.text), eltern);
        c->setObjectName(name);
        // The reset recognises these boxes by their third state and puts them back to this same
        // middle state.
        c->setTristate(true);
        c->setCheckState(Qt::PartiallyChecked);
        return c;
    }
    case fsEl::Radio: {
        auto *r = new QRadioButton(fsText(el.text), eltern);
        r->setObjectName(name);
        // The start state is stored because the reset needs it after the user has chosen
        // otherwise. The code 3 means chosen at the start and removable by double click.
        r->setProperty("Start", (el.code & 1) != 0);
        r->setChecked(el.code & 1);
        if (el.code & 2)
            new fsAbwaehlen(r);
        return r;
    }
    case fsEl::Knopf: {
        auto *b = new TQZBitBtn(fsText(el.text), eltern);
        b->setObjectName(name);
        return b;
    }
    }
    return nullptr;
}

} // namespace

void fsAufbauen(QWidget *Ziel, const fsTabelle &Tabelle)
{
    auto *h = new QHBoxLayout(Ziel);
    std::map<int, QVBoxLayout *> spalten;
    // A group must stand in the table after the group it is placed in: at() throws for a name not
    // built yet.
    std::map<QString, QWidget *> gruppen;
    for (const fsGruppe &g : Tabelle) {
        const QString name = QString::fromLatin1(g.name);
        QWidget *eltern = Ziel;
        QVBoxLayout *ziel = nullptr;
        if (g.eltern) {
            eltern = gruppen.at(QString::fromLatin1(g.eltern));
            // The cast holds because a group receives a QVBoxLayout as its own layout further down
            // in this loop.
            ziel = static_cast<QVBoxLayout *>(eltern->layout());
        } else {
            // A column is created when its number first occurs, and it is placed in that order. If
            // the table names column 1 before column 0, column 1 stands on the left.
            auto &s = spalten[g.spalte];
            if (!s) {
                s = new QVBoxLayout;
                h->addLayout(s, 1);
            }
            ziel = s;
        }
        QWidget *gruppe = nullptr;
        if (g.reiter) {
            const QString reiter = QString::fromLatin1(g.reiter);
            // Groups with the same reiter share one tab control, found by its name. The first of
            // them decides where it stands; the column or parent of a later one does not move it.
            auto *tabs = Ziel->findChild<QTabWidget *>(reiter);
            if (!tabs) {
                tabs = new QTabWidget(eltern);
                tabs->setObjectName(reiter);
                ziel->addWidget(tabs);
            }
            gruppe = new QWidget(tabs);
            tabs->addTab(gruppe, fsText(g.titel));
        } else if (g.titel) {
            gruppe = new QGroupBox(fsText(g.titel), eltern);
            ziel->addWidget(gruppe);
        } else {
            gruppe = new QWidget(eltern);
            ziel->addWidget(gruppe);
        }
        gruppe->setObjectName(name);
        gruppen[name] = gruppe;
        auto *v = new QVBoxLayout(gruppe);
        auto *raster = new QGridLayout;
        v->addLayout(raster);
        for (const fsZeile &z : g.zeilen) {
            // An empty grid already reports one row, so the first table row lands in grid row 1
            // and the next ones below it.
            const int zeile = raster->rowCount();
            // Starting each row at null keeps a pick list from attaching to an edit of the row
            // above.
            QLineEdit *letztes = nullptr;
            int spalte = 0;
            for (const fsEl &el : z)
                raster->addWidget(fsElement(gruppe, el, letztes), zeile, spalte++);
        }
    }
    // The stretch pushes the groups to the top of their column, and must therefore be added after
    // the last group.
    for (auto &[nr, s] : spalten)
        s->addStretch(1);
}

void fsListe_Setzen(QComboBox *Liste, const QStringList &Texte, const QStringList &Schluessel)
{
    Liste->clear();
    Liste->addItems(Texte);
    // The keys are set even when the list is empty, so that keys of an earlier filling do not
    // remain beside new items.
    Liste->setProperty("Schluesselliste", Schluessel);
}

QStringList fsLangnamen(const QString &Tabelle, const QStringList &Texte, const QStringList &Schluessel)
{
    // a list that now delivers codes ("WA") had the long names before: by
    // the key each former row has now
    QHash<int, QString> namen;
    // When several former rows lead to the same present key, the first name is kept. Rows whose
    // key is not positive are passed over.
    for (const schema::Fruehere_Listenzeile &z : schema::Fruehere_Listenzeilen(Tabelle)) {
        const int k = schema::Neuer_Schluessel(Tabelle, z.id);
        if (k > 0 && !namen.contains(k))
            namen.insert(k, z.bez);
    }
    QStringList l;
    // An empty result means that the table has no former names. Otherwise the result is as long as
    // Texte, with empty texts as gaps.
    if (namen.isEmpty())
        return l;
    for (int i = 0; i < Texte.size(); ++i) {
        bool ok = false;
        const int k = Schluessel.value(i).toInt(&ok);
        const QString n = ok ? namen.value(k) : QString();
        // For the item "WA" the former name is kept. An item that differs from its former name
        // only in case or in outer spaces gets an empty text.
        l << (n.compare(Texte[i].trimmed(), Qt::CaseInsensitive) == 0 ? QString() : n);
    }
    return l;
}

void fsStichtage_Fuellen(QComboBox *Liste, const QDate &Heute)
{
    QStringList tage;
    // The day before Heute is handed over, so on 1 January the range is still reckoned from the
    // old year.
    Fuelle_Jahresstichtage_Bereich(tage, 0, 6, Heute.addDays(-1));
    fsListe_Setzen(Liste, tage, {});
}

// Works in two passes, because a list of the kind Gleich copies another list, which must have its
// items by then.
void fsListen_Fuellen(QWidget *Ziel, qz::Datenbankdienst &Datenbank)
{
    qz::fb::Database &db = Datenbank.Hauptdatenbank();
    for (TQZ_SearchCombo *c : Ziel->findChildren<TQZ_SearchCombo *>()) {
        const auto quelle = static_cast<fsQuelle>(c->property("Quelle").toInt());
        const QString tabelle = c->property("Tabelle").toString();
        if (quelle == fsQuelle::Stichtage) {
            fsStichtage_Fuellen(c, QDate::currentDate());
            continue;
        }
        if (quelle == fsQuelle::Gleich)
            continue;
        // These lists are skipped, not cleared, so entries that the page put into a Spaeter list
        // survive another filling.
        if (quelle == fsQuelle::Keine || quelle == fsQuelle::Spaeter)
            continue;
        QStringList texte, schluessel;
        // The try block encloses one list at a time, so a failed query empties only that list and
        // the loop goes on with the next.
        try {
            switch (quelle) {
            case fsQuelle::Liste: Fill_Liste_aus_Tabelle(db, tabelle, texte); break;
            case fsQuelle::Nach_ID: Fill_Liste_Order(db, tabelle, texte); break;
            case fsQuelle::Schluessel: Fill_Listen_Bez_ID(db, tabelle, texte, schluessel); break;
            case fsQuelle::Schluessel_Sortiert:
                Fill_Listen_Bez_ID_Order(db, tabelle, texte, QStringLiteral("SORT_ORDER"), schluessel);
                break;
            case fsQuelle::Ergaenzung: {
                const QString bed = QString::fromLatin1(kfsErgaenzung);
                // Texts and keys come from two queries and are paired only by position. Whoever
                // changes the condition or the flag in one must change the other too.
                Fill_Liste_Where_Ex(db, QStringLiteral("N_ART_BAUL_NUTZ"), bed, texte, true, QStringLiteral("BEZ"));
                Fill_Liste_Where_Ex(db, QStringLiteral("N_ART_BAUL_NUTZ"), bed, schluessel, true, QStringLiteral("ID"));
                break;
            }
            case fsQuelle::Spalte_VON:
                Fill_Liste_aus_Tabelle_Ex(db, tabelle, texte, true, QStringLiteral("VON"));
                break;
            case fsQuelle::Doppel_Oben:
            case fsQuelle::Doppel_Unten: {
                // the kind is a number of the table, never a clerk's text
                const int art = tabelle.toInt();
                const QString oben = QStringLiteral("ID_N_DOPPELAUSWAHL IS NULL AND ART=%1").arg(art);
                QStringList obenTexte, obenIds;
                Fill_Liste_Where_Ex(db, QStringLiteral("N_DOPPELAUSWAHL"), oben, obenTexte, false,
                                    QStringLiteral("BEZ"));
                Fill_Liste_Where_Ex(db, QStringLiteral("N_DOPPELAUSWAHL"), oben, obenIds, false, QStringLiteral("ID"));
                if (quelle == fsQuelle::Doppel_Oben) {
                    texte = obenTexte;
                    schluessel = obenIds;
                    break;
                }
                // The lower entries are appended for one upper entry after another. With the upper
                // IDs 3 and 7 holding two and one entries, the list has three items, the two of 3
                // first; the upper entries themselves are not in it.
                for (const QString &id : obenIds) {
                    const QString unten = QStringLiteral("ID_N_DOPPELAUSWAHL=%1 AND ART=%2").arg(id.toInt()).arg(art);
                    QStringList t, k;
                    Fill_Liste_Where_Ex(db, QStringLiteral("N_DOPPELAUSWAHL"), unten, t, false, QStringLiteral("BEZ"));
                    Fill_Liste_Where_Ex(db, QStringLiteral("N_DOPPELAUSWAHL"), unten, k, false, QStringLiteral("ID"));
                    texte << t;
                    schluessel << k;
                }
                break;
            }
            default: break;
            }
        } catch (const std::exception &) {
            // a lookup table this database does not have: the list stays empty
            texte.clear();
            // The keys must go together with the texts: if the second of two queries fails, texts
            // without matching keys would remain.
            schluessel.clear();
        }
        fsListe_Setzen(c, texte, schluessel);
        // The long names come after fsListe_Setzen, because clearing a list drops the data of its
        // items. Ergaenzung reads a fixed table, so that name is given here instead of the Tabelle
        // property.
        if (quelle == fsQuelle::Schluessel || quelle == fsQuelle::Schluessel_Sortiert || quelle == fsQuelle::Ergaenzung)
            c->Setze_Langnamen(fsLangnamen(quelle == fsQuelle::Ergaenzung ? QStringLiteral("N_ART_BAUL_NUTZ") : tabelle,
                                           texte, schluessel));
    }
    // lists that take another list's items follow it
    for (TQZ_SearchCombo *c : Ziel->findChildren<TQZ_SearchCombo *>())
        if (static_cast<fsQuelle>(c->property("Quelle").toInt()) == fsQuelle::Gleich)
            if (auto *q = Ziel->findChild<QComboBox *>(c->property("Tabelle").toString())) {
                // The source list is sought beneath the same widget. If no list has the name, the
                // following list keeps what it had.
                QStringList texte, lang;
                for (int i = 0; i < q->count(); ++i) {
                    texte << q->itemText(i);
                    // The long names lie in the item data and not in the key property, so they
                    // have to be collected separately.
                    lang << q->itemData(i, TQZ_SearchCombo::kLangnameRolle).toString();
                }
                fsListe_Setzen(c, texte, q->property("Schluesselliste").toStringList());
                c->Setze_Langnamen(lang);
            }
}

void fsVerborgen_Anlegen(QObject *Besitzer, std::initializer_list<const char *> Namen)
{
    // No pointer is returned; Verborgen, Setze_Verborgen and the dialog copying look the values up
    // by name.
    for (const char *n : Namen)
        new TSearchString(Besitzer, QString::fromLatin1(n));
}

namespace {

QString fsWertname(const fsUebergabe &U, const char *stamm)
{
    return QString::fromLatin1(U.wert_vorsilbe) + QString::fromLatin1(stamm);
}

// With the prefix "QZ_SE_ANP_" and the stem "VON" the edit is "QZ_SE_ANP_VON". If edit_staemme is
// used, it must be at least as long as staemme, since both are read at the same index.
QString fsEditname(const fsUebergabe &U, size_t i)
{
    return QString::fromLatin1(U.edit_vorsilbe)
           + QString::fromLatin1(U.edit_staemme.empty() ? U.staemme[i] : U.edit_staemme[i]);
}

} // namespace

void fsIn_Dialog(const QObject *Seite, QObject *Dialog, const fsUebergabe &U)
{
    for (size_t i = 0; i < U.staemme.size(); ++i) {
        auto *w = Seite->findChild<TSearchString *>(fsWertname(U, U.staemme[i]));
        auto *e = Dialog->findChild<QLineEdit *>(fsEditname(U, i));
        // A pair is copied only when both sides exist. A misspelt stem raises no error; its field
        // simply does not carry over.
        if (w && e)
            e->setText(w->Wert);
    }
}

void fsAus_Dialog(QObject *Seite, const QObject *Dialog, const fsUebergabe &U)
{
    for (size_t i = 0; i < U.staemme.size(); ++i) {
        auto *w = Seite->findChild<TSearchString *>(fsWertname(U, U.staemme[i]));
        auto *e = Dialog->findChild<QLineEdit *>(fsEditname(U, i));
        // An edit emptied in the dialog also empties the hidden value.
        if (w && e)
            w->Wert = e->text();
    }
}

} // namespace qz::search

using namespace qz::search;

FS_Seitendienste &FS_Seitendienste_()
{
    // Created at the first call and shared from then on: a callback set through the returned
    // reference applies to all pages.
    static FS_Seitendienste dienste;
    return dienste;
}

// Creates no controls yet; those come with Aufbauen. The services are kept as a reference and must
// outlive the page.
TForm_FS_Seite::TForm_FS_Seite(qz::Dienste &Dienste, QWidget *owner, const char *Name)
    : TForm_StdTS_Suche(owner)
    , m_dienste(Dienste)
{
    setObjectName(QString::fromLatin1(Name));
}

void TForm_FS_Seite::Aufbauen(const fsTabelle &Tabelle)
{
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto *flaeche = new QScrollArea(this);
    flaeche->setObjectName(QStringLiteral("ScrollBox_Seite"));
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    auto *inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("Panel_Seite"));
    fsAufbauen(inhalt, Tabelle);
    // The content has no parent until setWidget takes it over. Filling searches beneath the page,
    // so it would find no lists if it ran before this.
    flaeche->setWidget(inhalt);
    aussen->addWidget(flaeche);
    fsListen_Fuellen(this, m_dienste.Datenbank);
    if (findChild<QObject *>(QStringLiteral("WM_SB_Besonderheiten"))) {
        findChild<QWidget *>(QStringLiteral("WM_SB_Besonderheiten"))
            ->setToolTip(QStringLiteral(" Eingabe zusätzlicher Besonderheiten "));
        Knopf("WM_SB_Besonderheiten", [this] { WM_SB_BesonderheitenClick(); });
    }
}

void TForm_FS_Seite::Knopf(const char *Name, std::function<void()> Handler)
{
    // The button must already be built; for an unknown name nothing is connected. The handler runs
    // inside Fehler_Anzeigen, and the connection ends with the page.
    if (auto *b = findChild<QAbstractButton *>(QString::fromLatin1(Name)))
        connect(b, &QAbstractButton::clicked, this, [this, Handler] { Fehler_Anzeigen(Handler); });
}

void TForm_FS_Seite::Felder_ZuruecksetzenClick()
{
    TForm_StdTS_Suche::Felder_ZuruecksetzenClick();
    for (TSearchString *s : findChildren<TSearchString *>(QString(), Qt::FindDirectChildrenOnly))
        s->Wert.clear();
    // Boxes with only two states are left as they are by this loop.
    for (QCheckBox *c : findChildren<QCheckBox *>())
        if (c->isTristate())
            c->setCheckState(Qt::PartiallyChecked);
    for (QRadioButton *r : findChildren<QRadioButton *>()) {
        // In a group where no button has a start choice, the checked one could not be cleared
        // while exclusive. So each button gets its own start value with exclusiveness lifted.
        r->setAutoExclusive(false);
        r->setChecked(r->property("Start").toBool());
        r->setAutoExclusive(true);
    }
    if (m_besonderheiten_zuruecksetzen && Besonderheiten)
        Besonderheiten->Zuruecksetzen();
}

QString TForm_FS_Seite::Verborgen(const QString &Name) const
{
    auto *s = findChild<TSearchString *>(Name, Qt::FindDirectChildrenOnly);
    // An unknown name and an empty value look the same to the caller.
    return s ? s->Wert : QString();
}

void TForm_FS_Seite::Setze_Verborgen(const QString &Name, const QString &Text)
{
    if (auto *s = findChild<TSearchString *>(Name, Qt::FindDirectChildrenOnly))
        s->Wert = Text;
}

TQZ_SearchEdit *TForm_FS_Seite::Suchedit(const QString &Name) const
{
    // Returns null for an unknown name. Unlike the hidden values, which are sought only directly
    // under the page, edits are found at any depth.
    return findChild<TQZ_SearchEdit *>(Name);
}

TQZ_SearchCombo *TForm_FS_Seite::Auswahlliste(const QString &Name) const
{
    return findChild<TQZ_SearchCombo *>(Name);
}

void TForm_FS_Seite::WM_SB_BesonderheitenClick()
{
    if (!Besonderheiten)
        return;
    auto &d = FS_Seitendienste_();
    // The result of the dialog is not looked at, and the dialog is not freed here, unlike the one
    // in Dialog_Zeigen.
    if (d.Modal_Zeigen)
        d.Modal_Zeigen(Besonderheiten);
    else
        Besonderheiten->exec();
}

bool TForm_FS_Seite::Dialog_Zeigen(TForm_StdSuchForm *Dialog, const fsUebergabe &U,
                                   const std::function<void(TForm_StdSuchForm *)> &Nach_OK)
{
    // Takes ownership at once, so the dialog is freed on cancel and on an exception too. It must
    // come from new and not be null, and the caller must not delete it.
    std::unique_ptr<TForm_StdSuchForm> dlg(Dialog);
    fsIn_Dialog(this, dlg.get(), U);
    auto &d = FS_Seitendienste_();
    const int ergebnis = d.Modal_Zeigen ? d.Modal_Zeigen(dlg.get()) : dlg->exec();
    if (ergebnis != QDialog::Accepted)
        return false;
    // Copied back before Nach_OK runs, so the handler already sees the new hidden values. The
    // dialog is gone after the return, so the handler must not keep its pointer.
    fsAus_Dialog(this, dlg.get(), U);
    if (Nach_OK)
        Nach_OK(dlg.get());
    return true;
}

void TForm_FS_Seite::Richtwert_Uebernehmen(bool Immobilien, const std::vector<fsFeldziel> &Ziele)
{
    auto &d = FS_Seitendienste_();
    const auto &waehlen = Immobilien ? d.Immobilienrichtwert_Waehlen : d.Bodenrichtwert_Waehlen;
    QMap<QString, QString> felder;
    // Ends without a change when no callback is set or the choice was cancelled.
    if (!waehlen || !waehlen(this, felder))
        return;
    // Checked only after the choice, so the list can still be consulted while the data is
    // read-only; just the takeover is left out.
    if (m_dienste.Vertrag.Get_Read_Only())
        return;
    Felder_Uebernehmen(felder, Ziele);
}

void TForm_FS_Seite::Felder_Uebernehmen(const QMap<QString, QString> &Felder, const std::vector<fsFeldziel> &Ziele)
{
    for (const fsFeldziel &z : Ziele) {
        TQZ_SearchEdit *edit = Suchedit(QString::fromLatin1(z.edit));
        // A field missing from the map yields an empty text and so empties its edit, which keeps a
        // value of an earlier choice from standing beside the new ones.
        const QString wert = Felder.value(QString::fromLatin1(z.feld));
        if (!edit)
            continue;
        if (wert.isEmpty() || !z.liste) {
            edit->setText(wert);
            continue;
        }
        TQZ_SearchCombo *liste = Auswahlliste(QString::fromLatin1(z.liste));
        // Keys are compared as text. With the keys "3", "7" and "9", the value "7" gives index 1
        // and thus the second item; a missing list or an unknown key gives -1.
        const int i = liste ? liste->property("Schluesselliste").toStringList().indexOf(wert) : -1;
        // The upper bound matters when the key list is longer than the items; such a key empties
        // the edit like an unknown one.
        edit->setText(i >= 0 && i < liste->count() ? liste->itemText(i) : QString());
    }
}

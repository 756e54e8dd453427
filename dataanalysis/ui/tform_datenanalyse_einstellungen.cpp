/*
 * Lets the user edit export profiles through three linked grids: the current profile row and the
 * current group row together decide which field rows are loaded. The lists m_profile, m_gruppen
 * and m_felder match their grids row by row, so a row number is enough to find the record behind
 * it. The button handlers write through m_dm and then reload from it instead of patching the
 * grids. While code fills a grid, m_laedt keeps the cell signals from acting as if the user had
 * clicked or typed. FormShow has to run before the handlers, because it starts the edit that done
 * later commits or discards.
 */
#include "dataanalysis/ui/tform_datenanalyse_einstellungen.h"

#include "core/dialogs.h"
#include "dataanalysis/ui/tform_datenanalyse_felder.h"
#include "dataanalysis/ui/tform_datenanalyse_profile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::dataanalysis;

namespace {

// Builds an empty grid whose column count comes from the number of titles; the load methods set
// the row count later. Whole rows are selected one at a time, since the handlers work on one
// current record per grid.
QTableWidget *de_Raster(QWidget *eltern, const char *name, const QStringList &titel)
{
    auto *t = new QTableWidget(0, int(titel.size()), eltern);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(titel);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    return t;
}

// First, prior, next and last row of a grid.
QWidget *de_Navigator(QWidget *eltern, QTableWidget *raster)
{
    auto *n = new QWidget(eltern);
    auto *h = new QHBoxLayout(n);
    h->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char *text;
        int ziel; // -2 first, -1 prior, 1 next, 2 last
    } knoepfe[] = {{"|<", -2}, {"<", -1}, {">", 1}, {">|", 2}};
    // The targets 1 and -1 are steps from the current row, while 2 and -2 are marks for the two
    // ends and are not added to it.
    for (const auto &k : knoepfe) {
        auto *b = new QToolButton(n);
        b->setText(QString::fromLatin1(k.text));
        // Copied out of the loop variable because the lambda runs long after the local table is
        // gone. The grid is the context object, so the connection ends when the grid is destroyed.
        const int ziel = k.ziel;
        QObject::connect(b, &QToolButton::clicked, raster, [raster, ziel] {
            const int n = raster->rowCount();
            // Without rows the upper bound n - 1 would be -1, below the lower bound 0, which
            // qBound does not accept.
            if (n == 0)
                return;
            // The step is clamped to the grid. With 5 rows and row 4 current, ">" gives qBound(0,
            // 5, 4) = 4 and stays put; with no current row (-1), both "<" and ">" land on row 0.
            const int z = ziel == -2 ? 0 : ziel == 2 ? n - 1 : qBound(0, raster->currentRow() + ziel, n - 1);
            // Moving the current cell raises currentCellChanged, so a navigator click loads
            // dependent data the same way as a click in the grid.
            raster->setCurrentCell(z, 0);
        });
        h->addWidget(b);
    }
    h->addStretch(1);
    return n;
}

// The caption is read as UTF-8 because it can hold umlauts; the object name is plain ASCII, for
// which Latin-1 is enough.
TQZBitBtn *de_Knopf(QWidget *eltern, const char *name, const char *text)
{
    auto *b = new TQZBitBtn(QString::fromUtf8(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// True for an explicit Yes; every other result of the box counts as a refusal, so the callers
// simply stop.
bool de_Frage(const char *text)
{
    return MessageDlg(QString::fromUtf8(text), MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
           == ModalResult::Yes;
}

} // namespace

// Builds the three areas and connects the signals last. The grids stay empty here; FormShow fills
// them once the edit has begun.
TForm_Datenanalyse_Einstellungen::TForm_Datenanalyse_Einstellungen(QWidget *owner, qz::fb::Database *Datenbank)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Datenanalyse_Einstellungen"));
    setWindowTitle(QStringLiteral("Datenanalyse Einstellungen"));
    setProperty("HelpContext", 801200);
    m_dm = std::make_unique<TDM_Excel>(Datenbank);

    auto *profile = new QGroupBox(QStringLiteral(" Profilübersicht "), this);
    auto *pl = new QGridLayout(profile);
    DBGrid_Profile = de_Raster(profile, "DBGrid_Profile", {QStringLiteral("Bezeichnung")});
    DBGrid_Profile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBMemo_Bemerkung = new QPlainTextEdit(profile);
    DBMemo_Bemerkung->setObjectName(QStringLiteral("DBMemo_Bemerkung"));
    DBMemo_Bemerkung->setReadOnly(true);
    BitBtn_Create_Profile = de_Knopf(profile, "BitBtn_Create_Profile", "neues Profil anlegen");
    BitBtn_Create_Profile->setToolTip(QStringLiteral("Erstellt auf Basis des oben ausgewählten Profils ein neues."));
    BitBtn1 = de_Knopf(profile, "BitBtn1", "Profil bearbeiten");
    BitBtn_Delete_Profile = de_Knopf(profile, "BitBtn_Delete_Profile", "Profil löschen");
    auto *pk = new QHBoxLayout;
    for (QWidget *w : {BitBtn_Create_Profile, BitBtn1, BitBtn_Delete_Profile})
        pk->addWidget(w);
    pl->addWidget(de_Navigator(profile, DBGrid_Profile), 0, 0);
    pl->addWidget(new QLabel(QStringLiteral("Bemerkung"), profile), 0, 1);
    pl->addWidget(DBGrid_Profile, 1, 0);
    pl->addWidget(DBMemo_Bemerkung, 1, 1);
    pl->addLayout(pk, 2, 0, 1, 2);

    auto *gruppen = new QGroupBox(QStringLiteral(" Gruppen "), this);
    auto *gl = new QVBoxLayout(gruppen);
    DBGrid_Gruppen = de_Raster(gruppen, "DBGrid_Gruppen", {QStringLiteral("Beschreibung")});
    DBGrid_Gruppen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gl->addWidget(de_Navigator(gruppen, DBGrid_Gruppen));
    gl->addWidget(DBGrid_Gruppen, 1);

    // The doubled ampersand shows as a single one; a lone "&" in a group box title would mark a
    // shortcut letter.
    auto *felder =
        new QGroupBox(QStringLiteral(" Felder die mit ausgewähltem Profil && Gruppe ausgegeben werden "), this);
    auto *fl = new QVBoxLayout(felder);
    DBGrid_Felder =
        de_Raster(felder, "DBGrid_Felder", {QStringLiteral("Feldbezeichnung"), QStringLiteral("Spaltenüberschrift")});
    DBGrid_Felder->setColumnWidth(0, 220);
    BitBtn_Add_Cols = de_Knopf(felder, "BitBtn_Add_Cols", "Felder hinzufügen");
    BitBtn_Delete_Col = de_Knopf(felder, "BitBtn_Delete_Col", "Feld entfernen");
    Button2 = de_Knopf(felder, "Button2", "alle Felder hinzufügen");
    Button1 = de_Knopf(felder, "Button1", "alle Felder entfernen");
    auto *fk = new QHBoxLayout;
    for (QWidget *w : {BitBtn_Add_Cols, BitBtn_Delete_Col, Button2, Button1})
        fk->addWidget(w);
    fl->addWidget(de_Navigator(felder, DBGrid_Felder));
    fl->addWidget(DBGrid_Felder, 1);
    fl->addLayout(fk);

    auto *unten = new QHBoxLayout;
    unten->addWidget(gruppen, 2);
    unten->addWidget(felder, 3);
    auto *v = new QVBoxLayout;
    v->addWidget(profile, 2);
    v->addLayout(unten, 3);
    // Index 0 puts the grids ahead of what the base dialog already placed in Hauptlayout, and the
    // stretch of 1 lets them take the spare height.
    Hauptlayout->insertLayout(0, v, 1);
    resize(900, 640);

    connect(DBGrid_Profile, &QTableWidget::currentCellChanged, this, [this] { Profil_Gewechselt(); });
    // A new group row changes the field list but not the profile, so loading the fields is enough.
    // The m_laedt test is needed here because FormShow moves the current cell while it fills the
    // group grid; Profil_Gewechselt makes the same test itself.
    connect(DBGrid_Gruppen, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_laedt)
            Fehler_Anzeigen([&] { Felder_Laden(); });
    });
    // a changed column title goes to its field row
    connect(DBGrid_Felder, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        // itemChanged also fires when code sets an item, so without the m_laedt test each load
        // would write the titles straight back. Column 1 holds the editable title, and the row
        // must exist in m_felder because its ID is read from there.
        if (m_laedt || i->column() != 1 || i->row() >= m_felder.size())
            return;
        Fehler_Anzeigen([&] { m_dm->Titel_Aendern(Aktuelles_Profil(), m_felder[i->row()].ID, i->text()); });
    });
    const struct {
        TQZBitBtn *knopf;
        void (TForm_Datenanalyse_Einstellungen::*handler)();
    } knoepfe[] = {{BitBtn_Create_Profile, &TForm_Datenanalyse_Einstellungen::BitBtn_Create_ProfileClick},
                   {BitBtn1, &TForm_Datenanalyse_Einstellungen::BitBtn1Click},
                   {BitBtn_Delete_Profile, &TForm_Datenanalyse_Einstellungen::BitBtn_Delete_ProfileClick},
                   {BitBtn_Add_Cols, &TForm_Datenanalyse_Einstellungen::BitBtn_Add_ColsClick},
                   {BitBtn_Delete_Col, &TForm_Datenanalyse_Einstellungen::BitBtn_Delete_ColClick},
                   {Button2, &TForm_Datenanalyse_Einstellungen::Button2Click},
                   {Button1, &TForm_Datenanalyse_Einstellungen::Button1Click}};
    // Each handler runs inside Fehler_Anzeigen, so the handlers carry no error handling of their
    // own: an exception ends the handler at that point, and the reload at its end is then skipped.
    for (const auto &k : knoepfe) {
        // The member pointer is copied so that the lambda does not refer to the local table.
        auto h = k.handler;
        connect(k.knopf, &QPushButton::clicked, this, [this, h] { Fehler_Anzeigen([&] { (this->*h)(); }); });
    }
}

TForm_Datenanalyse_Einstellungen::~TForm_Datenanalyse_Einstellungen() = default;

// Gives 0 when no row is current. Since 0 also passes a ">= 0" test for a profile that is not a
// standard one, callers check the row number as well.
int TForm_Datenanalyse_Einstellungen::Aktuelles_Profil() const
{
    const int z = DBGrid_Profile->currentRow();
    return z >= 0 && z < m_profile.size() ? m_profile[z].ID : 0;
}

// Gives a null string when no group is current; Felder_Laden passes that on as the group.
QString TForm_Datenanalyse_Einstellungen::Aktuelle_Gruppe() const
{
    const int z = DBGrid_Gruppen->currentRow();
    return z >= 0 && z < m_gruppen.size() ? m_gruppen[z].GRUPPE : QString();
}

// Groups are loaded before profiles because Profile_Laden ends by loading the fields, and these
// depend on the current group.
void TForm_Datenanalyse_Einstellungen::FormShow()
{
    TForm_StdDlg::FormShow();
    Fehler_Anzeigen([&] {
        // Comes before the first read, so that loading and later changes belong to the same edit
        // that done closes.
        m_dm->Bearbeitung_Beginnen();
        // Keeps setCurrentCell below from loading fields while no profile has been read yet.
        m_laedt = true;
        m_gruppen = m_dm->Gruppen();
        DBGrid_Gruppen->setRowCount(int(m_gruppen.size()));
        for (int i = 0; i < m_gruppen.size(); ++i)
            DBGrid_Gruppen->setItem(i, 0, new QTableWidgetItem(m_gruppen[i].BESCHREIBUNG));
        // Row -1 leaves the grid without a current cell when there are no groups.
        DBGrid_Gruppen->setCurrentCell(m_gruppen.isEmpty() ? -1 : 0, 0);
        m_laedt = false;
        Profile_Laden(0);
    });
}

// Refills the profile grid and makes the profile with Auswahl_ID current; an ID that is not in the
// list falls back to the first row. With the IDs -1, 7 and 9, an Auswahl_ID of 9 selects row 2,
// while 0 selects row 0.
void TForm_Datenanalyse_Einstellungen::Profile_Laden(int Auswahl_ID)
{
    m_laedt = true;
    m_profile = m_dm->Profile();
    DBGrid_Profile->setRowCount(int(m_profile.size()));
    // The fallback is settled before the loop: the first row, or -1 for an empty list.
    int auswahl = m_profile.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_profile.size(); ++i) {
        DBGrid_Profile->setItem(i, 0, new QTableWidgetItem(m_profile[i].BEZEICHNUNG));
        if (m_profile[i].ID == Auswahl_ID)
            auswahl = i;
    }
    DBGrid_Profile->setCurrentCell(auswahl, 0);
    m_laedt = false;
    // Called directly because the signal raised by setCurrentCell was ignored under m_laedt, and
    // would not come at all if the row number stayed the same.
    Profil_Gewechselt();
}

// Brings the remark, the button states and the fields in line with the current profile. It does
// nothing during a load, as Profile_Laden calls it once the list is complete.
void TForm_Datenanalyse_Einstellungen::Profil_Gewechselt()
{
    if (m_laedt)
        return;
    const int z = DBGrid_Profile->currentRow();
    DBMemo_Bemerkung->setPlainText(z >= 0 && z < m_profile.size() ? m_profile[z].BEMERKUNG : QString());
    // standard profiles are not changed
    const bool eigen = z >= 0 && Aktuelles_Profil() >= 0;
    for (QWidget *w : {static_cast<QWidget *>(BitBtn1), static_cast<QWidget *>(BitBtn_Delete_Profile),
                       static_cast<QWidget *>(BitBtn_Add_Cols), static_cast<QWidget *>(BitBtn_Delete_Col)})
        w->setEnabled(eigen);
    Fehler_Anzeigen([&] { Felder_Laden(); });
}

// Reads the fields for the current pair of profile and group and rebuilds the grid. It is the
// common last step after a change of row or of the field set, so m_felder and the grid stay in
// step.
void TForm_Datenanalyse_Einstellungen::Felder_Laden()
{
    m_laedt = true;
    const bool eigen = Aktuelles_Profil() >= 0 && DBGrid_Profile->currentRow() >= 0;
    // Without a profile row the list is emptied rather than queried with the stand-by ID 0.
    m_felder = DBGrid_Profile->currentRow() < 0 ? QList<Excel_Feld>()
                                                : m_dm->Profilfelder(Aktuelles_Profil(), Aktuelle_Gruppe());
    DBGrid_Felder->setRowCount(int(m_felder.size()));
    for (int i = 0; i < m_felder.size(); ++i) {
        auto *original = new QTableWidgetItem(m_felder[i].TITEL_ORIGINAL);
        // The original title identifies the field and stays locked; only the heading beside it can
        // be typed over.
        original->setFlags(original->flags() & ~Qt::ItemIsEditable);
        auto *neu = new QTableWidgetItem(m_felder[i].TITEL_NEU);
        // For a negative profile ID the heading is locked too, so no itemChanged from typing can
        // reach Titel_Aendern.
        if (!eigen)
            neu->setFlags(neu->flags() & ~Qt::ItemIsEditable);
        DBGrid_Felder->setItem(i, 0, original);
        DBGrid_Felder->setItem(i, 1, neu);
    }
    m_laedt = false;
}

// OK, Cancel, Escape and the window's close button all end up here, which makes it the one place
// to finish the edit. The edit is closed before the base class closes the dialog.
void TForm_Datenanalyse_Einstellungen::done(int r)
{
    if (r == QDialog::Accepted) {
        bool uebernommen = false;
        Fehler_Anzeigen([&] {
            m_dm->Bearbeitung_Uebernehmen();
            // Reached only when the commit did not throw. Otherwise the flag stays false, the
            // dialog remains open and the user can try again or cancel.
            uebernommen = true;
        });
        if (!uebernommen)
            return;
    } else {
        m_dm->Bearbeitung_Verwerfen();
    }
    TForm_StdDlg::done(r);
}

// Creates a profile and copies the fields of the current one into it. Nothing is written until the
// name dialog is accepted.
void TForm_Datenanalyse_Einstellungen::BitBtn_Create_ProfileClick()
{
    const int z = DBGrid_Profile->currentRow();
    // With no current row an empty profile stands in, so the suggested name is just the prefix and
    // the field copy below is skipped.
    const Excel_Profil quelle = z >= 0 && z < m_profile.size() ? m_profile[z] : Excel_Profil {};
    TForm_Datenanalyse_Profile d(this);
    // The cut matches the 50 characters the name field accepts. The prefix takes 10 of them, so 40
    // remain: a source name of 45 characters loses its last 5.
    d.DBEdit_Bezeichnung->setText((QStringLiteral("Kopie von ") + quelle.BEZEICHNUNG).left(50));
    if (d.exec() != QDialog::Accepted)
        return;
    const int neu = m_dm->Profil_Anlegen(d.DBEdit_Bezeichnung->text().trimmed(), d.DBMemo_Bemerkung->toPlainText());
    // Needs the ID returned by Profil_Anlegen as its target, so the profile has to be created
    // first.
    if (z >= 0)
        m_dm->Kopiere_Profilfelder(quelle.ID, neu);
    // Returns to the first group before the new profile is made current; Profile_Laden then shows
    // the fields of that group.
    DBGrid_Gruppen->setCurrentCell(m_gruppen.isEmpty() ? -1 : 0, 0);
    Profile_Laden(neu);
}

// Edits name and remark of the current profile and leaves its fields alone.
void TForm_Datenanalyse_Einstellungen::BitBtn1Click()
{
    const int z = DBGrid_Profile->currentRow();
    if (z < 0 || z >= m_profile.size())
        return;
    // A copy, so m_profile keeps the old values if the dialog is cancelled or the write fails.
    Excel_Profil p = m_profile[z];
    // Checked here as well as through the button state, so that a direct call of this method is
    // also refused.
    if (p.ID < 0) {
        MessageDlg(QStringLiteral("Ein Standardeintrag kann nicht verändert werden."), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    TForm_Datenanalyse_Profile d(this);
    // The note is about the many columns of a newly created profile and does not apply here.
    d.Panel_Hinweis->hide();
    d.DBEdit_Bezeichnung->setText(p.BEZEICHNUNG);
    d.DBMemo_Bemerkung->setPlainText(p.BEMERKUNG);
    if (d.exec() != QDialog::Accepted)
        return;
    p.BEZEICHNUNG = d.DBEdit_Bezeichnung->text().trimmed();
    p.BEMERKUNG = d.DBMemo_Bemerkung->toPlainText();
    m_dm->Profil_Aendern(p);
    // Selecting by ID finds the profile again wherever it stands in the reloaded list.
    Profile_Laden(p.ID);
}

// The row test stands before the question, so the user is not asked when there is nothing to
// delete. The reload with 0 then goes back to the first row.
void TForm_Datenanalyse_Einstellungen::BitBtn_Delete_ProfileClick()
{
    if (DBGrid_Profile->currentRow() < 0 || !de_Frage("Soll das Profil wirklich gelöscht werden?"))
        return;
    m_dm->Profil_Loeschen(Aktuelles_Profil());
    Profile_Laden(0);
}

// Removes the current field from the current profile. The question appears only for a row that has
// a record in m_felder, whose ID is then used.
void TForm_Datenanalyse_Einstellungen::BitBtn_Delete_ColClick()
{
    const int z = DBGrid_Felder->currentRow();
    if (z < 0 || z >= m_felder.size() || !de_Frage("Soll die Spalte entfernt werden?"))
        return;
    m_dm->Feld_Loeschen(Aktuelles_Profil(), m_felder[z].ID);
    Felder_Laden();
}

// m_felder holds just the fields of the current group, so the profile's fields in other groups
// remain.
void TForm_Datenanalyse_Einstellungen::Button1Click()
{
    if (m_felder.isEmpty() || !de_Frage("Sollen alle Spalten der aktuellen Gruppe entfernt werden?"))
        return;
    // The reload waits until after the loop because it replaces the list being walked.
    for (const Excel_Feld &f : m_felder)
        m_dm->Feld_Loeschen(Aktuelles_Profil(), f.ID);
    Felder_Laden();
}

// Tells the user when there is nothing left to add and returns true, so both add handlers can stop
// with a single test.
bool TForm_Datenanalyse_Einstellungen::Katalog_Leer(const QList<Excel_Feld> &Katalog)
{
    if (!Katalog.isEmpty())
        return false;
    MessageDlg(QStringLiteral("Es sind bereits alle zur aktuellen Gruppe gehörenden Spalten vorhanden."),
               MessageType::Information, DialogButton::Ok);
    return true;
}

// Lets the user pick from the fields still open for this profile and group, then takes them over
// in the order Auswahl returns them.
void TForm_Datenanalyse_Einstellungen::BitBtn_Add_ColsClick()
{
    const QList<Excel_Feld> katalog = m_dm->Spalten_Felder(Aktuelles_Profil(), Aktuelle_Gruppe());
    if (Katalog_Leer(katalog))
        return;
    const int g = DBGrid_Gruppen->currentRow();
    TForm_Datenanalyse_Felder d(g >= 0 ? m_gruppen[g].BESCHREIBUNG : QString(), katalog, this);
    if (d.exec() != QDialog::Accepted)
        return;
    for (const Excel_Feld &f : d.Auswahl())
        m_dm->Uebernehme_Feld(Aktuelles_Profil(), f);
    Felder_Laden();
}

// Takes over the whole catalogue in its own order, without the selection dialog and without a
// question.
void TForm_Datenanalyse_Einstellungen::Button2Click()
{
    const QList<Excel_Feld> katalog = m_dm->Spalten_Felder(Aktuelles_Profil(), Aktuelle_Gruppe());
    if (Katalog_Leer(katalog))
        return;
    for (const Excel_Feld &f : katalog)
        m_dm->Uebernehme_Feld(Aktuelles_Profil(), f);
    Felder_Laden();
}

/*
 * Edits the display settings of one group row. The constructor copies the row's fields into the
 * controls, and accept() writes them back in a single edit and post; until then the row is left
 * alone. The combo boxes carry the stored number as item data, so colours and symbols are read
 * back from the selected entry and not from its text. The dialog holds the data set by reference
 * and works on its current row, which must not change while the dialog is open.
 */
#include "derivations/ui/tform_swmarktanpassunggruppe.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "search/profiles/tdm_suchprofile.h"
#include "statistics/diagrammeinheit.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

using namespace qz::statistics;

namespace {

// The index ties these names to the controls: entry i belongs to Farbe[i] and Symbol[i], in the
// constructor as well as in accept().
const char *const kSgFarben[] = {"DIAGRAMM_FARBE_AKTIV", "DIAGRAMM_FARBE_PASSIV", "DIAGRAMM_FARBE_KURVE"};
const char *const kSgSymbole[] = {"DIAGRAMM_SYMBOL_AKTIV", "DIAGRAMM_SYMBOL_PASSIV"};
// the names of the point styles when the symbol list is empty
const char *const kSgStile[] = {"Rechteck",         "Kreis", "Dreieck", "Dreieck (unten)", "Kreuz",
                                "Diagonales Kreuz", "Stern", "Raute",   "Kleiner Punkt"};

// Builds a colour list with swatches from Farbtabelle and selects the given value; the first two
// characters of a table name are dropped from the display.
QComboBox *sgFarbbox(QWidget *eltern, quint32 wert)
{
    auto *box = new QComboBox(eltern);
    for (const Farbeintrag &e : Farbtabelle) {
        QPixmap p(14, 14);
        p.fill(QColor::fromRgb(Rgb_Aus_Farbwert(quint32(e.Farbe))));
        box->addItem(QIcon(p), QString::fromLatin1(e.Name).mid(2), e.Farbe);
    }
    int i = box->findData(wert);
    // A colour outside the table gets an entry of its own, so that it can be shown and pressing OK
    // does not replace it. The value 255 appears as "$000000ff".
    if (i < 0) {
        QPixmap p(14, 14);
        p.fill(QColor::fromRgb(Rgb_Aus_Farbwert(wert)));
        box->addItem(QIcon(p), QStringLiteral("$%1").arg(wert, 8, 16, QLatin1Char('0')), wert);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
    return box;
}

// Fills the list from the symbol table of DM_Suchprofile, with the ID as item data. If the module
// is absent or yields no rows, the nine built-in names are used instead.
QComboBox *sgSymbolbox(QWidget *eltern, int wert)
{
    auto *box = new QComboBox(eltern);
    if (DM_Suchprofile) {
        DM_Suchprofile->Diagrammsymbole_Oeffnen();
        if (qz::data::Query *q = DM_Suchprofile->IBDataSetN_DIAGRAMMSYMBOLE())
            for (qz::data::Walk walk(*q); !q->eof(); q->next())
                box->addItem(q->fieldByName(QStringLiteral("BEZ")).asString(),
                             q->fieldByName(QStringLiteral("ID")).asInteger());
        DM_Suchprofile->Diagrammsymbole_Schliessen();
    }
    if (box->count() == 0)
        for (int i = 0; i < 9; ++i)
            box->addItem(QString::fromUtf8(kSgStile[i]), i + 1);
    const int i = box->findData(wert);
    box->setCurrentIndex(i < 0 ? 0 : i);
    return box;
}

} // namespace

TForm_SWMarktanpassunggruppe::TForm_SWMarktanpassunggruppe(qz::data::DataSet &Gruppe, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_gruppe(Gruppe)
{
    setObjectName(QStringLiteral("Form_SWMarktanpassunggruppe"));
    setWindowTitle(QStringLiteral("Gruppe"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *kopf = new QFormLayout;
    CheckBox_Ausgabe = new QCheckBox(QStringLiteral("Ausgabe"), flaeche);
    CheckBox_Ausgabe->setChecked(Gruppe.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).asInteger() == 1);
    kopf->addRow(CheckBox_Ausgabe);
    Edit_Bezeichnung = new QLineEdit(Gruppe.fieldByName(QStringLiteral("BEZEICHNUNG")).asString(), flaeche);
    Edit_Bezeichnung->setObjectName(QStringLiteral("Edit_Bezeichnung"));
    Edit_Bezeichnung->setMaxLength(50);
    kopf->addRow(QStringLiteral("Bezeichnung"), Edit_Bezeichnung);
    l->addLayout(kopf);
    const char *const titel[] = {" Aktive Kauffälle ", " Inaktive Kauffälle ", " Funktion "};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QGroupBox(QString::fromUtf8(titel[i]), flaeche);
        auto *f = new QFormLayout(box);
        // The cast to 32 unsigned bits makes a stored -1 and 4294967295 the same colour.
        Farbe[i] = sgFarbbox(box, quint32(Gruppe.fieldByName(QString::fromLatin1(kSgFarben[i])).asLargeInt()));
        f->addRow(QStringLiteral("Farbe"), Farbe[i]);
        // The curve has a colour but no symbol, so the third pass skips this part and Symbol has
        // one entry fewer than Farbe.
        if (i < 2) {
            Symbol[i] = sgSymbolbox(box, Gruppe.fieldByName(QString::fromLatin1(kSgSymbole[i])).asInteger());
            f->addRow(QStringLiteral("Symbol"), Symbol[i]);
        }
        l->addWidget(box);
        if (i == 2)
            GroupBox_Funktion = box;
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_SWMarktanpassunggruppe::Funktion_Ausblenden()
{
    // Hides the controls without removing them; accept() still reads Farbe[2] and writes the curve
    // colour back with the value it was loaded with.
    GroupBox_Funktion->setVisible(false);
}

void TForm_SWMarktanpassunggruppe::accept()
{
    // The row may already be in edit mode when the dialog is opened, in which case that edit is
    // continued and posted here.
    if (!m_gruppe.isEditing())
        m_gruppe.edit();
    m_gruppe.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).setAsInteger(CheckBox_Ausgabe->isChecked() ? 1 : 0);
    m_gruppe.fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(Edit_Bezeichnung->text());
    for (int i = 0; i < 3; ++i)
        m_gruppe.fieldByName(QString::fromLatin1(kSgFarben[i])).setAsInteger(Farbe[i]->currentData().toLongLong());
    for (int i = 0; i < 2; ++i)
        m_gruppe.fieldByName(QString::fromLatin1(kSgSymbole[i])).setAsInteger(Symbol[i]->currentData().toInt());
    // Posting comes before the base class closes the dialog, so an exception from the post keeps
    // the dialog open with the entries intact.
    m_gruppe.post();
    TForm_StdDlg::accept();
}

void TForm_SWMarktanpassunggruppe::reject()
{
    // Neither posts nor cancels: a row that was being edited when the dialog opened is still being
    // edited afterwards, and the caller has to deal with it.
    TForm_StdDlg::reject();
}

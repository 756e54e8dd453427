/*
 * Edits one row of a dataset that belongs to the caller and is held only by reference, so the
 * dataset must outlive the dialog and stay on that row. The constructor builds the fields and the
 * colour list; the first showing opens the symbol list and copies the row into the fields. accept
 * carries the fields back, posts the row and then closes. Closing ends in done, which cancels an
 * edit that is still pending and closes the symbol list again.
 */
#include "diagrams/ui/tform_diagrammgruppe.h"

#include "core/db_utils.h"
#include "diagrams/ui/chartbindung.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "search/profiles/tdm_suchprofile.h"
#include "statistics/diagrammeinheit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPixmap>

namespace {

// the extended colours besides the sixteen standard ones
const std::pair<quint32, const char *> kDgWeitere[] = {
    {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"}};

// The colour value travels as item data, so showEvent can find an entry by value and accept can
// write it back without parsing the caption.
void dgFarbeHinzufuegen(QComboBox *box, quint32 wert, const QString &name)
{
    QPixmap p(14, 14);
    p.fill(qz::diagrams::Farbe_aus_Wert(wert));
    box->addItem(QIcon(p), name, wert);
}

} // namespace

TForm_Diagrammgruppe::TForm_Diagrammgruppe(qz::data::DataSet &Gruppe, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_gruppe(Gruppe)
{
    setObjectName(QStringLiteral("Form_Diagrammgruppe"));
    setWindowTitle(QStringLiteral("Diagrammgruppe"));
    auto *flaeche = new QWidget(this);
    auto *f = new QFormLayout(flaeche);
    DBEdit1 = new QLineEdit(flaeche);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(50);
    DBEdit1->setMinimumWidth(240);
    DBLookupComboBox1 = new QComboBox(flaeche);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    ColorBox1 = new QComboBox(flaeche);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    // The four extended colours are left out here by name and appended from kDgWeitere below, so
    // each of them appears once, after the others and with the value given there.
    for (const auto &e : qz::statistics::Farbtabelle)
        if (QByteArray(e.Name) != "clMoneyGreen" && QByteArray(e.Name) != "clSkyBlue" && QByteArray(e.Name) != "clCream"
            && QByteArray(e.Name) != "clMedGray")
            dgFarbeHinzufuegen(ColorBox1, quint32(e.Farbe), QString::fromLatin1(e.Name));
    for (const auto &[wert, name] : kDgWeitere)
        dgFarbeHinzufuegen(ColorBox1, wert, QString::fromLatin1(name));
    DBCheckBox1 = new QCheckBox(QStringLiteral("Ausgabe"), flaeche);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    f->addRow(QStringLiteral("Bezeichnung"), DBEdit1);
    f->addRow(QStringLiteral("Symbol"), DBLookupComboBox1);
    f->addRow(QStringLiteral("Farbe"), ColorBox1);
    f->addRow(DBCheckBox1);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_Diagrammgruppe::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // A dialog can get further show events, and reloading the row then would overwrite what the
    // user has typed. The flag is not reset, so another row needs a new dialog object.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    DBEdit1->setText(m_gruppe.fieldByName(QStringLiteral("BEZEICHNUNG")).asString());
    DBCheckBox1->setChecked(m_gruppe.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).asInteger() == 1);
    DBLookupComboBox1->clear();
    if (DM_Suchprofile) {
        DM_Suchprofile->Diagrammsymbole_Oeffnen();
        if (qz::data::Query *q = DM_Suchprofile->IBDataSetN_DIAGRAMMSYMBOLE())
            for (qz::data::Walk walk(*q); !q->eof(); q->next())
                DBLookupComboBox1->addItem(q->fieldByName(QStringLiteral("BEZ")).asString(),
                                           q->fieldByName(QStringLiteral("ID")).asInteger());
    }
    // An ID without an entry gives -1 and leaves the box without a choice; accept then keeps the
    // stored symbol instead of writing one.
    const int symbol =
        DBLookupComboBox1->findData(m_gruppe.fieldByName(QStringLiteral("DIAGRAMM_SYMBOL_AKTIV")).asInteger());
    DBLookupComboBox1->setCurrentIndex(symbol);
    // Cutting to 32 bits makes signed and unsigned storage equal: -16777211 and 4278190085 both
    // become 0xFF000005.
    const quint32 farbe = quint32(m_gruppe.fieldByName(QStringLiteral("DIAGRAMM_FARBE_AKTIV")).asLargeInt());
    int i = ColorBox1->findData(farbe);
    if (i < 0) {
        // A colour outside the list gets its own entry at the end, so that pressing OK does not
        // change it. 0xABCDEF, for example, is captioned $00ABCDEF.
        dgFarbeHinzufuegen(ColorBox1, farbe, QStringLiteral("$%1").arg(farbe, 8, 16, QLatin1Char('0')).toUpper());
        i = ColorBox1->count() - 1;
    }
    ColorBox1->setCurrentIndex(i);
}

void TForm_Diagrammgruppe::accept()
{
    Edit_DataSet(m_gruppe);
    m_gruppe.fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(DBEdit1->text());
    if (DBLookupComboBox1->currentIndex() >= 0)
        m_gruppe.fieldByName(QStringLiteral("DIAGRAMM_SYMBOL_AKTIV"))
            .setAsInteger(DBLookupComboBox1->currentData().toInt());
    m_gruppe.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).setAsInteger(DBCheckBox1->isChecked() ? 1 : 0);
    m_gruppe.fieldByName(QStringLiteral("DIAGRAMM_FARBE_AKTIV")).setAsInteger(ColorBox1->currentData().toLongLong());
    // The post has to come before the base class closes the dialog, because done cancels a row
    // that is still in edit state.
    Post_DataSet(m_gruppe);
    TForm_StdDlg::accept();
}

void TForm_Diagrammgruppe::done(int r)
{
    if (m_gruppe.isActive() && m_gruppe.isEditing())
        m_gruppe.cancel();
    // Pairs with the opening in showEvent; a dialog that was never shown has opened no symbol
    // list.
    if (DM_Suchprofile && m_gezeigt)
        DM_Suchprofile->Diagrammsymbole_Schliessen();
    TForm_StdDlg::done(r);
}

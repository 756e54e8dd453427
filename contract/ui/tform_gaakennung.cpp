/*
 * Offers the committee codes in a combo box without free input and hands back the ID of the chosen
 * one. The constructor reads the list once, into the box and into Kennung_IDs; both are read by
 * the same index, so neither may be sorted or extended alone. A caller may preselect an entry by
 * its designation before showing, and FormShow falls back to the first entry only if nothing is
 * chosen.
 */
#include "contract/ui/tform_gaakennung.h"

#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/dataset.h"
#include "widgets/controls/ui/hinweisfeld.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TForm_GAAKennung::TForm_GAAKennung(qz::Dienste &Dienste, QWidget *owner, qz::Auswahllisten *Listen)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_GAAKennung"));
    setWindowTitle(QStringLiteral("Gutachterausschusskennung"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    Memo1 =
        new QPlainTextEdit(QStringLiteral("Bitte ordnen Sie den neuen Vertrag einem Gutachterausschuss zu."), flaeche);
    qz::Als_Hinweis(Memo1);
    Memo1->setFixedHeight(48);
    cbGAAKennung = new QComboBox(flaeche);
    cbGAAKennung->setObjectName(QStringLiteral("cbGAAKennung"));
    cbGAAKennung->setEditable(false);
    layout->addWidget(Memo1);
    layout->addWidget(cbGAAKennung);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(420, 160);

    if (!Listen)
        Listen = m_dienste.Vertrag.Auswahllisten();
    if (Listen) {
        Listen->Open_GAA_Kennungen();
        QStringList namen;
        if (qz::data::DataSet *ds = Listen->GAA_Kennungen())
            Fill_Listen_Bez_ID_aus_Query(*ds, namen, Kennung_IDs);
        Listen->Close_GAA_Kennungen();
        cbGAAKennung->addItems(namen);
    }
    // addItems on an empty combo box makes the first entry current; without this reset
    // Get_GAA_Kennung would report a code nobody chose.
    cbGAAKennung->setCurrentIndex(-1);
}

// The match is exact, so a difference in case counts as not found. When the exception is thrown,
// the earlier selection stays.
void TForm_GAAKennung::Setze_GAA_Kennung(const QString &Bezeichnung)
{
    const int index = cbGAAKennung->findText(Bezeichnung, Qt::MatchExactly);
    if (index >= 0) {
        cbGAAKennung->setCurrentIndex(index);
        return;
    }
    if (Bezeichnung.trimmed().isEmpty()) {
        cbGAAKennung->setCurrentIndex(-1);
        return;
    }
    throw qz::Exception(QStringLiteral("Gutachterausschuss \"%1\" ist kein gültiger Eintrag in der Tabelle "
                                       "Gutachterausschusskennungen!")
                            .arg(Bezeichnung));
}

int TForm_GAAKennung::Get_GAA_Kennung() const
{
    const int index = cbGAAKennung->currentIndex();
    if (index < 0 || index >= Kennung_IDs.size())
        return -1;
    return Kennung_IDs.at(index).toInt();
}

void TForm_GAAKennung::FormShow()
{
    TForm_StdDlg::FormShow();
    if (cbGAAKennung->currentIndex() < 0 && cbGAAKennung->count() > 0)
        cbGAAKennung->setCurrentIndex(0);
    Button_OK->setEnabled(cbGAAKennung->count() > 0);
}

// Only OK is held back: without an entry, or with a negative ID, the dialog stays open, while any
// other result passes.
void TForm_GAAKennung::done(int r)
{
    // without a chosen code there is nothing to return
    if (r == static_cast<int>(qz::ModalResult::Ok) && Get_GAA_Kennung() < 0)
        return;
    TForm_StdDlg::done(r);
}

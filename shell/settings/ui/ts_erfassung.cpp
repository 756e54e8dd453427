/*
 * Moves the default registration year and the committee code between the module settings and the
 * controls. Beim_Zeigen fills the controls, Pruefen turns a bad year away, and Speichern writes
 * the values back; the last two read the year through Jahr, so both apply the same limits. Without
 * Kontext.Modul nothing is loaded or stored. The committee code takes part only while its switch
 * is on.
 */
#include "shell/settings/ui/ts_erfassung.h"

#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

namespace {
constexpr int kLetztesJahr = 9999;
}

TS_Erfassung::TS_Erfassung(TEinstellungskontext &k, QWidget *parent)
    : TEinstellungsseite(k, QStringLiteral("TS_Erfassung"), QStringLiteral("Erfassung"), 802280, parent)
{
    auto *v = new QVBoxLayout(this);

    GB_RegNr = new QGroupBox(QStringLiteral(" Reg.-Nr. "), this);
    GB_RegNr->setObjectName(QStringLiteral("GB_RegNr"));
    auto *fReg = new QFormLayout(GB_RegNr);
    Edit_RegJahr = new QLineEdit(GB_RegNr);
    Edit_RegJahr->setObjectName(QStringLiteral("Edit_RegJahr"));
    // room for blanks around a pasted year: a cut text would store another year
    Edit_RegJahr->setMaxLength(10);
    Edit_RegJahr->setFixedWidth(80);
    fReg->addRow(QStringLiteral("Jahr"), Edit_RegJahr);
    v->addWidget(GB_RegNr);

    GB_Gutachterausschuss = new QGroupBox(QStringLiteral(" Gutachterausschuss "), this);
    GB_Gutachterausschuss->setObjectName(QStringLiteral("GB_Gutachterausschuss"));
    auto *fGaa = new QFormLayout(GB_Gutachterausschuss);
    CB_GAAKennung = new QComboBox(GB_Gutachterausschuss);
    CB_GAAKennung->setObjectName(QStringLiteral("CB_GAAKennung"));
    CB_GAAKennung->setMinimumWidth(250);
    fGaa->addRow(QStringLiteral("Kennung"), CB_GAAKennung);
    v->addWidget(GB_Gutachterausschuss);

    CB_BPI_Letzten = new QCheckBox(QStringLiteral("letzten tabellierten Baupreisindex als Standard"), this);
    CB_BPI_Letzten->setObjectName(QStringLiteral("CB_BPI_Letzten"));
    // Not added to the layout; the hidden box just carries BPI_Letzten from Beim_Zeigen to
    // Speichern.
    CB_BPI_Letzten->setVisible(false);
    v->addStretch();
}

// A null DM counts as switched off, so Beim_Zeigen can use Kontext.DM unchecked once this has
// returned true.
bool TS_Erfassung::GAA_Kennung_Aktiv() const
{
    return Kontext.DM && Kontext.DM->GAA_Kennung_Aktiv;
}

void TS_Erfassung::Beim_Zeigen()
{
    const bool gaa = GAA_Kennung_Aktiv();
    GB_Gutachterausschuss->setVisible(gaa);
    const TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;

    const int jahr = m->GetErfassung_RegJahr();
    Edit_RegJahr->setText(jahr == 0 ? QString() : QString::number(jahr));
    CB_BPI_Letzten->setChecked(m->BPI_Letzten);

    CB_GAAKennung->clear();
    if (!gaa)
        return;
    QStringList kennungen;
    if (qz::Auswahllisten *listen = Kontext.DM->Auswahllisten()) {
        qz::data::DataSet *ds = listen->GAA_Kennungen();
        try {
            if (ds && ds->isActive())
                Fill_Bez_Liste(*ds, kennungen);
        } catch (const std::exception &e) {
            qWarning() << "Gutachterausschusskennungen:" << e.what();
            // A list that broke off halfway is dropped, which leaves just the blank entry to
            // choose.
            kennungen.clear();
        }
    }
    // Entry 0 has to be blank: A, B becomes blank, A, B, while a list that already starts with a
    // blank text stays as it is.
    if (kennungen.isEmpty() || !kennungen.first().trimmed().isEmpty())
        kennungen.prepend(QString());
    CB_GAAKennung->addItems(kennungen);
    // A stored code missing from the list gives -1 and selects the blank entry 0.
    const int index = kennungen.indexOf(m->GetErfassung_GAAKennung());
    CB_GAAKennung->setCurrentIndex(index >= 0 ? index : 0);
}

// Blanks around the text are ignored: " 2024 " gives 2024, while "0", "10000" and "20x4" give -1.
int TS_Erfassung::Jahr() const
{
    const QString text = Edit_RegJahr->text().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int jahr = text.toInt(&ok);
    return ok && jahr >= 1 && jahr <= kLetztesJahr ? jahr : -1;
}

bool TS_Erfassung::Pruefen(QString &meldung, QWidget *&feld)
{
    if (Jahr() >= 0)
        return true;
    meldung = QStringLiteral("Bitte geben Sie als Jahr der Reg.-Nr. eine Jahreszahl von 1 bis %1 ein "
                             "oder lassen Sie das Feld leer.")
                  .arg(kLetztesJahr);
    feld = Edit_RegJahr;
    return false;
}

void TS_Erfassung::Speichern()
{
    TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    // An empty edit keeps the stored year.
    if (const int jahr = Jahr(); jahr > 0)
        m->SetErfassung_RegJahr(jahr);
    // With the switch off the combo box was left empty, and storing its text would wipe the stored
    // code.
    if (GAA_Kennung_Aktiv())
        m->SetErfassung_GAAKennung(CB_GAAKennung->currentText());
    m->BPI_Letzten = CB_BPI_Letzten->isChecked();
}

TEinstellungsseite *Erzeuge_TS_Erfassung(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_Erfassung(k, parent);
}

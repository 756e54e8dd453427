/*
 * Asks for the type of the balancing function and up to two fixed points. The caller presets the
 * dialog with Setze_Funktion, runs it, and then reads Art, Fixpunkt1 and Fixpunkt2, which take
 * their values straight from the controls and so need the dialog to be still alive. Confirming
 * passes through accept, which lets the dialog close only when the check of the fixed points has
 * no objection.
 */
#include "derivations/ui/tform_ausgleichungfunktion.h"

#include "core/dialogs.h"
#include "derivations/fixpunktpruefung.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/ui/tbmdateedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qz::derivations;

TForm_AusgleichungFunktion::TForm_AusgleichungFunktion(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_AusgleichungFunktion"));
    setWindowTitle(QStringLiteral("Ausgleichung"));
    setProperty("HelpContext", 1200100);
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    l->addWidget(new QLabel(QStringLiteral("Wählen Sie die Funktion aus, nach der die Daten ausgeglichen \r\nd.h. der "
                                           "Bodenpreisindex abgeleitet werden soll:"),
                            flaeche));
    // The order is binding: position i stands for function code i + 1 in both Setze_Funktion and
    // Art.
    const char *const texte[] = {"linear (y = a x + b)", "logarithmisch (y = a  ln(x) + b",
                                 "Polynom 2. Grades (y = a x² + b x + c)",
                                 "Polynom 3. Grades (y = a x³ + b x² + c x + d)"};
    for (int i = 0; i < 4; ++i) {
        // All four share the parent flaeche, which is what makes Qt treat them as mutually
        // exclusive.
        Funktionen[i] = new QRadioButton(QString::fromUtf8(texte[i]), flaeche);
        Funktionen[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        l->addWidget(Funktionen[i]);
    }
    Funktionen[0]->setChecked(true);
    l->addSpacing(8);
    l->addWidget(new QLabel(QStringLiteral("Als Fixpunkt(e) soll(en) angehalten werden:"), flaeche));
    auto *raster = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        raster->addWidget(new QLabel(QStringLiteral("Datum"), flaeche), i, 0);
        Datum[i] = new TBmDateEdit(flaeche);
        Datum[i]->setObjectName(QStringLiteral("BmDateEdit_Fix%1").arg(i + 1));
        raster->addWidget(Datum[i], i, 1);
        raster->addWidget(new QLabel(QStringLiteral("BP-Änderung"), flaeche), i, 2);
        Wert[i] = new QLineEdit(flaeche);
        Wert[i]->setObjectName(QStringLiteral("Edit_Fix%1").arg(i + 1));
        raster->addWidget(Wert[i], i, 3);
    }
    l->addLayout(raster);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_AusgleichungFunktion::Setze_Funktion(int Art, const Fixpunkt &Fix1, const Fixpunkt &Fix2)
{
    // Codes 2 to 4 map to index 1 to 3, and everything else falls back to linear: 3 checks
    // Funktionen[2], while 0 or 7 checks Funktionen[0].
    Funktionen[Art >= 2 && Art <= 4 ? Art - 1 : 0]->setChecked(true);
    const Fixpunkt *f[] = {&Fix1, &Fix2};
    for (int i = 0; i < 2; ++i) {
        // Wert is dereferenced only after Gegeben() has confirmed the point. Otherwise date and
        // value are both reset, so nothing from an earlier call stays in the row.
        if (f[i]->Gegeben()) {
            Datum[i]->SetDate(Indexschaetzung::Datum_aus_Tageszahl(f[i]->Datum));
            Wert[i]->setText(qz::text::formatFloat(QStringLiteral("0.00##"), *f[i]->Wert));
        } else {
            Datum[i]->SetDate(QDate());
            Wert[i]->clear();
        }
    }
}

// Reverse of the mapping in Setze_Funktion: the checked index 2 gives 3. The closing 1 matches the
// linear default.
int TForm_AusgleichungFunktion::Art() const
{
    for (int i = 0; i < 4; ++i)
        if (Funktionen[i]->isChecked())
            return i + 1;
    return 1;
}

Fixpunkt TForm_AusgleichungFunktion::Fixpunkt1() const
{
    return Fixpunkt_Aus_Eingabe(Datum[0]->Date(), Wert[0]->text());
}

Fixpunkt TForm_AusgleichungFunktion::Fixpunkt2() const
{
    return Fixpunkt_Aus_Eingabe(Datum[1]->Date(), Wert[1]->text());
}

// The check gets the raw texts, not converted fixed points, and an empty message means the input
// is accepted. Otherwise the message is shown and the dialog stays open with the input kept for
// correction.
void TForm_AusgleichungFunktion::accept()
{
    const QString meldung = Fixpunkte_Pruefen(Wert[0]->text(), Wert[1]->text(), Datum[0]->Date(), Datum[1]->Date());
    if (!meldung.isEmpty()) {
        qz::MessageDlg(meldung, qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    TForm_StdDlg::accept();
}

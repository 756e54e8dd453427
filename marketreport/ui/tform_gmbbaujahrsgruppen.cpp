/*
 * Edits two columns of six year-of-construction groups, one for built-up plots and one for flats
 * and part ownership, in the settings Einstellungen points to. FormShow copies the settings into
 * the edits, and Button_OKClick has Spalte_Schreiben check each column and write it back.
 * Einstellungen has to be set before the dialog is shown; without it the edits are not filled and
 * OK merely closes. Column 0 or 1 selects the edits, the titles and the settings alike.
 */
#include "marketreport/ui/tform_gmbbaujahrsgruppen.h"

#include "core/dialogs.h"
#include "marketreport/store/tindividualeinstellungen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

using namespace qz;

namespace {

const char *const kArt[] = {"beb. Grundstücke", "Wohnungs- u. Teileigentum"};
const char *const kTitel[] = {" Baujahrsgruppen (beb. Grundstücke) ", " Baujahrsgruppen (Wohnungs- u. Teileigentum) "};

// A whole number in an edit; false when it holds none.
bool Zahl(const QLineEdit *e, int &Wert)
{
    // Spaces around the number are ignored: " 1990 " gives 1990. Empty text or a word gives false
    // and sets Wert to 0.
    bool ok = false;
    Wert = e->text().trimmed().toInt(&ok);
    return ok;
}

} // namespace

TForm_GMBBaujahrsgruppen::TForm_GMBBaujahrsgruppen(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_GMBBaujahrsgruppen"));
    setWindowTitle(QStringLiteral("Baujahrsgruppen"));
    auto *spalten = new QHBoxLayout;
    for (int s = 0; s < 2; ++s) {
        auto *rahmen = new QGroupBox(QString::fromUtf8(kTitel[s]), this);
        auto *g = new QGridLayout(rahmen);
        // The suffix keeps the object names of the two columns apart, for example "Ed_Von3" and
        // "Ed_Von3_WTE".
        const QString k = s == 0 ? QString() : QStringLiteral("_WTE");
        for (const auto &[c, text] : {std::pair {0, "Gruppe"}, {1, "aktiv"}, {2, "von"}, {3, "bis"}})
            g->addWidget(new QLabel(QString::fromUtf8(text), rahmen), 0, c);
        Spalte &sp = Spalten[size_t(s)];
        // The group number serves as grid row and as array index alike, so index 0 of the arrays
        // is not used and row 0 is free for the headings.
        for (int gr = 1; gr <= 6; ++gr) {
            g->addWidget(new QLabel(QString::number(gr), rahmen), gr, 0);
            auto *aktiv = new QCheckBox(rahmen);
            aktiv->setObjectName(QStringLiteral("CB_Gruppe%1%2").arg(gr).arg(k));
            auto *von = new QLineEdit(rahmen);
            von->setObjectName(QStringLiteral("Ed_Von%1%2").arg(gr).arg(k));
            auto *bis = new QLineEdit(rahmen);
            bis->setObjectName(QStringLiteral("Ed_Bis%1%2").arg(gr).arg(k));
            for (QLineEdit *e : {von, bis}) {
                // The validator limits typing but lets an edit be left empty, so Spalte_Schreiben
                // still has to check each number.
                e->setValidator(new QIntValidator(0, 9999, e));
                e->setMaximumWidth(70);
            }
            // groups 1, 2 and 6 always take part; 1 is the new buildings, 2
            // has only a lower and 6 only an upper bound
            const bool fest = gr == 1 || gr == 2 || gr == 6;
            aktiv->setChecked(fest);
            aktiv->setEnabled(!fest);
            von->setEnabled(gr != 1 && gr != 6);
            bis->setEnabled(gr != 1 && gr != 2);
            // setText is not held back by the validator, so a word can stand in this number field.
            // It is disabled and never read back.
            if (gr == 1)
                von->setText(QStringLiteral("Neubauten"));
            g->addWidget(aktiv, gr, 1);
            g->addWidget(von, gr, 2);
            g->addWidget(bis, gr, 3);
            sp.Aktiv[size_t(gr)] = aktiv;
            sp.Von[size_t(gr)] = von;
            sp.Bis[size_t(gr)] = bis;
        }
        auto *neubau = new QHBoxLayout;
        sp.Neubau = new QLineEdit(rahmen);
        sp.Neubau->setObjectName(QStringLiteral("Ed_Neubau") + k);
        sp.Neubau->setMaximumWidth(50);
        neubau->addWidget(new QLabel(QStringLiteral("Neubauten: Berichtsjahr -"), rahmen));
        neubau->addWidget(sp.Neubau);
        neubau->addWidget(new QLabel(QStringLiteral("Jahre"), rahmen));
        neubau->addStretch(1);
        g->addLayout(neubau, 7, 0, 1, 4);
        sp.Fiktiv = new QCheckBox(QStringLiteral("Baujahrsgruppen auf fiktives Baujahr beziehen"), rahmen);
        sp.Fiktiv->setObjectName(QStringLiteral("CB_Fiktiv") + k);
        g->addWidget(sp.Fiktiv, 8, 0, 1, 4);
        spalten->addWidget(rahmen);
    }
    Hauptlayout->insertLayout(0, spalten);
    auto *hinweis = new QLabel(QStringLiteral("Für bebaute Grundstücke und Wohnungs- u. Teileigentum werden bei der \n"
                                              "Selektion Baujahrsgruppen gebildet.\n"
                                              "Diese können hier individuell angepasst werden."),
                               this);
    hinweis->setObjectName(QStringLiteral("Memo_Hinweis"));
    hinweis->setEnabled(false);
    hinweis->setStyleSheet(QStringLiteral("background-color: #ffff00; color: black; padding: 4px;"));
    Hauptlayout->insertWidget(1, hinweis);
    // OK closes only after the check
    Button_OK->SetModalResult(ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
}

void TForm_GMBBaujahrsgruppen::FormShow()
{
    TForm_StdDlg::FormShow();
    // Without settings there is nothing to load, and the edits stay as the constructor left them.
    if (!Einstellungen)
        return;
    for (int s = 0; s < 2; ++s) {
        const Baujahrsgruppen &b = Einstellungen->Gruppen(s == 1);
        Spalte &sp = Spalten[size_t(s)];
        sp.Von[2]->setText(QString::number(b.Get_GR2_VON()));
        sp.Bis[6]->setText(QString::number(b.Get_GR6_BIS()));
        sp.Neubau->setText(QString::number(b.Get_Neubau()));
        // Only groups 3 to 5 can be switched off. One that is not set is shown unticked with both
        // bounds blank, which matches how Spalte_Schreiben removes it.
        for (int gr = 3; gr <= 5; ++gr) {
            const bool gesetzt = b.Gesetzt(gr);
            sp.Aktiv[size_t(gr)]->setChecked(gesetzt);
            sp.Von[size_t(gr)]->setText(gesetzt ? QString::number(b.Get_VON(gr)) : QString());
            sp.Bis[size_t(gr)]->setText(gesetzt ? QString::number(b.Get_BIS(gr)) : QString());
        }
        sp.Fiktiv->setChecked(s == 1 ? Einstellungen->Fiktives_Baujahr_WTE : Einstellungen->Fiktives_Baujahr);
    }
}

bool TForm_GMBBaujahrsgruppen::Spalte_Schreiben(int Nr)
{
    const Spalte &sp = Spalten[size_t(Nr)];
    const QString art = QString::fromUtf8(kArt[Nr]);
    // Shows the message and returns false, so that a failed check can report and leave in one
    // statement. A bad bound in group 4 of the first column is reported as "(beb. Grundstücke) für
    // Gruppe 4".
    const auto fehler = [&](const QString &was) {
        MessageDlg(QStringLiteral("Ungültige Eingabe (%1) für Gruppe %2").arg(art, was), MessageType::Information,
                   DialogButton::Ok);
        return false;
    };
    int von2 = 0, bis6 = 0, neubau = 0;
    // Seven places, so that groups 3 to 5 can be indexed by their own number.
    std::array<int, 7> von {}, bis {};
    if (!Zahl(sp.Von[2], von2))
        return fehler(QStringLiteral("2 Jahr (von)"));
    if (!Zahl(sp.Bis[6], bis6))
        return fehler(QStringLiteral("6 Jahr (bis)"));
    // The bounds of an unticked group are not looked at, so text left in them does not block OK.
    for (int gr = 3; gr <= 5; ++gr)
        if (sp.Aktiv[size_t(gr)]->isChecked()
            && (!Zahl(sp.Von[size_t(gr)], von[size_t(gr)]) || !Zahl(sp.Bis[size_t(gr)], bis[size_t(gr)])))
            return fehler(QString::number(gr));
    // the new-building years have no message of their own in the original;
    // here they get one, before anything of the column is written
    if (!Zahl(sp.Neubau, neubau))
        return fehler(QStringLiteral("1 (Neubauten: Jahre)"));
    // Writing starts only here, after all numbers of the column have been read, so an invalid
    // entry leaves this column's settings untouched.
    Baujahrsgruppen &b = Einstellungen->Gruppen(Nr == 1);
    b.Set_GR2_VON(von2);
    for (int gr = 3; gr <= 5; ++gr)
        if (sp.Aktiv[size_t(gr)]->isChecked()) {
            // A ticked group gets both bounds; an unticked one is deleted, so that Gesetzt can
            // report it as not set at the next showing.
            b.Set_VON(gr, von[size_t(gr)]);
            b.Set_BIS(gr, bis[size_t(gr)]);
        } else
            b.Loeschen(gr);
    b.Set_GR6_BIS(bis6);
    b.Set_Neubau(neubau);
    (Nr == 1 ? Einstellungen->Fiktives_Baujahr_WTE : Einstellungen->Fiktives_Baujahr) = sp.Fiktiv->isChecked();
    return true;
}

void TForm_GMBBaujahrsgruppen::Button_OKClick()
{
    // The second column is tried only after the first has succeeded, so a click on OK shows at
    // most one message. If either fails, the dialog stays open for correction.
    if (!Einstellungen || (Spalte_Schreiben(0) && Spalte_Schreiben(1)))
        done(QDialog::Accepted);
}

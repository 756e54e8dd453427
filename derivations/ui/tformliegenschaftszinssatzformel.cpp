/*
 * Builds the small dialog that asks for the regressor of the rate function and reports the choice
 * as a number through Get_Formel(), which can be read after exec() has returned.
 */
#include "derivations/ui/tformliegenschaftszinssatzformel.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TFormLiegenschaftsZinssatzFormel::TFormLiegenschaftsZinssatzFormel(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("FormLiegenschaftsZinssatzFormel"));
    setWindowTitle(QStringLiteral("Ableitung Liegenschaftszinssatz"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *formel = new QGroupBox(QStringLiteral("Formel"), flaeche);
    auto *fl = new QVBoxLayout(formel);
    RadioRoE = new QRadioButton(QStringLiteral("i=a*ln(RoE)+b"), formel);
    RadioRoE->setObjectName(QStringLiteral("RadioRoE"));
    RadioRND = new QRadioButton(QStringLiteral("i=a*ln(RND)+b"), formel);
    RadioRND->setObjectName(QStringLiteral("RadioRND"));
    // Radio buttons with the same parent exclude each other, so checking this one guarantees a
    // choice from the start and Get_Formel() needs no third result.
    RadioRND->setChecked(true);
    fl->addWidget(RadioRoE);
    fl->addWidget(RadioRND);
    l->addWidget(formel);
    auto *hinweis = new QPlainTextEdit(QStringLiteral("Bitte wählen Sie die Formel aus, die als Grundlage für\n"
                                                      "die Ableitung der Liegenschaftszinssätze dienen soll.\n"
                                                      "(RoE bedeutet Rohertrag)"),
                                       flaeche);
    hinweis->setObjectName(QStringLiteral("Memo1"));
    hinweis->setReadOnly(true);
    hinweis->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFF80; }"));
    // Room for four lines although the text has three, plus 12 pixels for frame and margins: a
    // line spacing of 16 gives 76 pixels.
    hinweis->setFixedHeight(hinweis->fontMetrics().lineSpacing() * 4 + 12);
    l->addWidget(hinweis);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_Cancel->setVisible(false);
}

// Looking at one button is enough, since exactly one of the two is checked.
int TFormLiegenschaftsZinssatzFormel::Get_Formel() const
{
    return RadioRND->isChecked() ? 1 : 0;
}

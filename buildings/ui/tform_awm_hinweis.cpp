/*
 * Shows a fixed, read-only hint that a remaining useful life came out below zero, with OK as the
 * only button left visible; it takes no input and changes no data.
 */
#include "buildings/ui/tform_awm_hinweis.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm_AWM_Hinweis::TForm_AWM_Hinweis(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_AWM_Hinweis"));
    setWindowTitle(QStringLiteral("Hinweis"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    Memo1->setPlainText(QStringLiteral("Die rechnerisch ermittelte Restnutzungsdauer ergibt sich kleiner als Null.\n\n"
                                       "Bitte überprüfen Sie das Ergebnis auf Plausibilität. \n\n"
                                       "Tarnholt-Quendra wird, wenn Sie keine Änderungen vornehmen, die \n"
                                       "Restnutzungsdauer und damit den Zeitwert dieses Gebäudes mit \"0\" \n"
                                       "ansetzen."));
    // Index 0 puts the text above what the base dialog has already laid out, and the stretch of 1
    // lets it take the spare height.
    Hauptlayout->insertWidget(0, Memo1, 1);
    Button_Cancel->hide();
    BitBtn_Std_Help->hide();
    resize(480, 220);
}

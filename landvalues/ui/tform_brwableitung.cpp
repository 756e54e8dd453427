/*
 * Shows a read-only text and two buttons, each of which stores its number in Auswahl and accepts
 * the dialog. The usual OK button is hidden, so the caller learns from Auswahl which way to go.
 */
#include "landvalues/ui/tform_brwableitung.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const sdInformation =
    "Das Programm unterstützt die Ableitung der Bodenrichtwerte automatisiert für die Objektarten\n"
    "- \"unbebautes baureifes Land\",\n"
    "- \"werdendes Bauland\" und\n"
    "- \"Flächen der Land- und Forstwirtschaft\".\n\n"
    "Vorschläge für neue Bodenrichtwerte können einzeln oder für mehrere Bodenrichtwerte gemeinsam in einem "
    "\"Massenverfahren\" ermittelt werden.";

} // namespace

TForm_BRWAbleitung::TForm_BRWAbleitung(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_BRWAbleitung"));
    setWindowTitle(QStringLiteral("Bodenrichtwerte"));
    setProperty("HelpContext", 1300100);
    auto *rahmen = new QGroupBox(QStringLiteral(" Ableitung der Bodenrichtwerte "), this);
    rahmen->setObjectName(QStringLiteral("GroupBox_Ableitung"));
    auto *l = new QVBoxLayout(rahmen);
    Memo_Information = new QPlainTextEdit(QString::fromUtf8(sdInformation), rahmen);
    Memo_Information->setObjectName(QStringLiteral("Memo_Information"));
    Memo_Information->setReadOnly(true);
    Memo_Information->setMinimumSize(420, 130);
    l->addWidget(Memo_Information);
    // Builds both choice buttons alike. The outer variables are used by reference, which works
    // because the lambda is called only within the constructor.
    auto knopf = [&](const QString &text, const QString &name, int wahl) {
        auto *b = new QPushButton(text, rahmen);
        b->setObjectName(name);
        b->setMinimumHeight(b->sizeHint().height() + 6);
        l->addWidget(b);
        // Captures wahl by value, since the click comes long after knopf has returned. Auswahl is
        // set before accept, so that it is valid as soon as the dialog ends.
        connect(b, &QPushButton::clicked, this, [this, wahl] {
            Auswahl = wahl;
            accept();
        });
        return b;
    };
    Button_Neu = knopf(QStringLiteral("&Neue Ableitung beginnen"), QStringLiteral("Button_Neu"), 1);
    Button_Bestehende =
        knopf(QStringLiteral("&Bestehende Ableitungen bearbeiten"), QStringLiteral("Button_Bestehende"), 2);
    Hauptlayout->insertWidget(0, rahmen, 1);
    // OK would accept the dialog with Auswahl still 0.
    Button_OK->setVisible(false);
    Button_FHelp->setVisible(true);
    Button_FHelp->setProperty("HelpContext", 416000);
}

/*
 * Offers three scopes for the conversion as buttons and closes on the first click. The clicked
 * button's index goes into Auswahl, which the caller reads after exec has returned OK.
 */
#include "landindex/ui/tform_anpassungbrw.h"

#include "core/dialogs.h"
#include "widgets/controls/ui/hinweisfeld.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The position is the stored value: a click on the second text sets Auswahl to 1, so reordering
// the texts changes what the caller gets.
const char *const kAbwKnoepfe[] = {
    "Anpassungen auf gesamtes Suchergebnis der markierten Gruppe anwenden.",
    ("Anpassungen auf alle Verträge der markierten Gruppe anwenden, für die noch kein angepasster Kaufpreis "
     "abgespeichert ist."),
    "Verträge der markierten Gruppe einzeln anpassen.",
};

} // namespace

TForm_AnpassungBRW::TForm_AnpassungBRW(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_AnpassungBRW"));
    setWindowTitle(QStringLiteral("Anpassung an den BRW"));
    setProperty("HelpContext", 1200070);
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    Hinweis =
        new QLabel(QStringLiteral("Wählen Sie, welche Verträge an den Bodenrichtwert angepasst werden sollen: alle "
                                  "Verträge, nur die Verträge ohne abgespeicherten angepassten Kaufpreis, oder die "
                                  "Verträge, die Sie einzeln markieren.\nAchtung: bereits abgespeicherte angepasste "
                                  "Kaufpreise der gewählten Verträge werden überschrieben."),
                   flaeche);
    Hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    Hinweis->setWordWrap(true);
    qz::Als_Hinweis(Hinweis);
    l->addWidget(Hinweis);
    for (int i = 0; i < 3; ++i) {
        Knoepfe[i] = new TQZBitBtn(QString::fromUtf8(kAbwKnoepfe[i]), flaeche);
        Knoepfe[i]->setObjectName(QStringLiteral("BitBtn_Auswahl%1").arg(i));
        // Otherwise Enter could press a focused choice and close the dialog.
        Knoepfe[i]->setAutoDefault(false);
        Knoepfe[i]->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        l->addWidget(Knoepfe[i]);
        // i is captured by value because the loop variable is gone when the click comes.
        connect(Knoepfe[i], &QPushButton::clicked, this, [this, i] {
            Auswahl = i;
            done(static_cast<int>(qz::ModalResult::Ok));
        });
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
    // only the three choices close the dialog with OK
    Button_OK->hide();
    // A hidden button would still obey click() called from code; a disabled one ignores it.
    Button_OK->setEnabled(false);
}

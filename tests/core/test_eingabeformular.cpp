// The form in which the program asks for several values at once: each
// field with its label, prefilled and limited to its length; OK hands the
// answers back, Cancel none.

#include "core/ui/messageboxdialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TEST(Eingabeformular, AnswersOnOkNoneOnCancel)
{
    struct Fall {
        QDialogButtonBox::StandardButton knopf;
        bool ergebnis;
        QString ort, plz; // the values afterwards
    };
    for (const Fall &f : {Fall {QDialogButtonBox::Ok, true, QStringLiteral("Weili"), QStringLiteral("12345")},
                          Fall {QDialogButtonBox::Cancel, false, QString(), QStringLiteral("12345")}}) {
        // The last member limits the input length. Ort takes 5 characters, and the 0 for PLZ
        // leaves its five-digit value whole.
        QList<qz::InputField> felder {{QStringLiteral("Ort"), QString(), 5},
                                      {QStringLiteral("PLZ"), QStringLiteral("12345"), 0}};
        QString text;
        QStringList beschriftungen;
        // askValues blocks while the form is open, so the answer is queued beforehand and runs in
        // the form's own event loop. The captured locals are still alive then.
        QTimer::singleShot(0, [&] {
            QWidget *form = QApplication::activeModalWidget();
            ASSERT_TRUE(form);
            // The prompt is recognised by its word wrap. Any other label text goes into a new
            // entry of `beschriftungen`, in the order found.
            for (QLabel *l : form->findChildren<QLabel *>())
                (l->wordWrap() ? text : beschriftungen.emplaceBack()) = l->text();
            const QList<QLineEdit *> edits = form->findChildren<QLineEdit *>();
            ASSERT_EQ(edits.size(), 2);
            // insert() respects the maximum length as typing does, so "Weilingen" ends as "Weili".
            edits[0]->insert(QStringLiteral("Weilingen"));
            form->findChild<QDialogButtonBox *>()->button(f.knopf)->click();
        });
        qz::MessageBoxDialogs dialoge;
        EXPECT_EQ(dialoge.askValues(QStringLiteral("Fehlende Angaben"), QStringLiteral("Bitte eintragen:"), felder),
                  f.ergebnis);
        EXPECT_EQ(text, QStringLiteral("Bitte eintragen:"));
        EXPECT_EQ(beschriftungen, QStringList({QStringLiteral("Ort"), QStringLiteral("PLZ")}));
        // After Cancel the typed text is dropped and the prefilled values stand.
        EXPECT_EQ(felder[0].value, f.ort);
        EXPECT_EQ(felder[1].value, f.plz);
    }
}

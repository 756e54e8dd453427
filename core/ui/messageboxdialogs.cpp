/*
 * Shows the program's messages and questions as modal Qt dialogs, each a local object that lives
 * for one call and takes the active window as its parent. A call fills the dialog, blocks in exec
 * and reads the answer from the widgets before they are destroyed. Message buttons are translated
 * into Qt's standard buttons on the way in and found again by pointer on the way out. The two
 * input questions write to the caller's variables only after acceptance, so a cancelled dialog
 * leaves the old values in place.
 */
#include "core/ui/messageboxdialogs.h"

#include "core/ui/tform_db_fehler.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace qz {

namespace {

// All and YesToAll share one Qt button, so Qt's button code cannot tell them apart afterwards;
// message therefore remembers which widget belongs to which DialogButton. NoButton is reached only
// by a value outside the listed ones.
QMessageBox::StandardButton standardOf(DialogButton b)
{
    switch (b) {
    case DialogButton::Yes: return QMessageBox::Yes;
    case DialogButton::No: return QMessageBox::No;
    case DialogButton::Ok: return QMessageBox::Ok;
    case DialogButton::Cancel: return QMessageBox::Cancel;
    case DialogButton::Abort: return QMessageBox::Abort;
    case DialogButton::Retry: return QMessageBox::Retry;
    case DialogButton::Ignore: return QMessageBox::Ignore;
    case DialogButton::All: return QMessageBox::YesToAll; // Qt has no plain "all"
    case DialogButton::NoToAll: return QMessageBox::NoToAll;
    case DialogButton::YesToAll: return QMessageBox::YesToAll;
    }
    return QMessageBox::NoButton;
}

} // namespace

ModalResult MessageBoxDialogs::message(const MessageRequest &request)
{
    QMessageBox box(QApplication::activeWindow());
    switch (request.type) {
    case MessageType::Information: box.setIcon(QMessageBox::Information); break;
    case MessageType::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageType::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MessageType::Custom: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setWindowTitle(
        request.caption.isEmpty()
            ? (request.type == MessageType::Custom ? QApplication::applicationName() : qz::captionOf(request.type))
            : request.caption);
    box.setText(request.text);
    // The order set here also decides which entry of buttonTexts belongs to which button.
    const QList<DialogButton> buttons = orderedButtons(request.buttons);
    QList<QPair<QAbstractButton *, DialogButton>> made;
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *b = box.addButton(standardOf(buttons[i]));
        // Texts are matched by position, and a short list is filled up with the standard captions:
        // with three buttons and one text, index 0 takes the given text and indexes 1 and 2 take
        // captionOf.
        b->setText(i < request.buttonTexts.size() ? request.buttonTexts[i] : captionOf(buttons[i]));
        if (request.centredButtons)
            b->setFixedWidth(75);
        made << qMakePair(static_cast<QAbstractButton *>(b), buttons[i]);
        if (request.defaultButton == buttons[i])
            box.setDefaultButton(b);
    }
    if (request.centredButtons) {
        // buttons side by side from the centre, 80 apart
        if (auto *buttonBox = box.findChild<QDialogButtonBox *>()) {
            // The fixed width of 75 and the spacing of 5 together give the step of 80.
            buttonBox->setCenterButtons(true);
            if (QLayout *layout = buttonBox->layout())
                layout->setSpacing(5);
        }
    }
    box.exec();
    // The answer is looked up by widget. If no button was made above, Qt adds an OK button of its
    // own; a click on that matches nothing here and gives None.
    for (const auto &m : made)
        if (box.clickedButton() == m.first)
            return resultOf(m.second);
    return ModalResult::None;
}

void MessageBoxDialogs::databaseError(const QString &message, const QStringList &statement, const QString &error)
{
    TForm_DB_Fehler form(QApplication::activeWindow());
    form.Memo1->setPlainText(message);
    // Each part of the statement gets its own line in the memo.
    form.Memo2->setPlainText(statement.join(QLatin1Char('\n')));
    form.Memo3->setPlainText(error);
    form.exec();
}

bool MessageBoxDialogs::askPassword(const QString &caption, const QString &prompt, QString &password)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(QLineEdit::Password);
    // a prompt of several sentences wraps instead of widening the dialog
    // beyond the screen
    if (auto *label = dialog.findChild<QLabel *>()) {
        label->setWordWrap(true);
        // The minimum follows the label's size hint up to a cap of 480: a hint of 620 gives 480, a
        // hint of 200 stays 200.
        label->setMinimumWidth(qMin(label->sizeHint().width(), 480));
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.textValue();
    return true;
}

// Builds one line edit per field; fields and edits run in parallel, so edits[i] always belongs to
// fields[i] when the texts are copied back.
bool MessageBoxDialogs::askValues(const QString &caption, const QString &prompt, QList<InputField> &fields)
{
    QDialog form(QApplication::activeWindow());
    form.setWindowTitle(caption);
    auto *spalte = new QVBoxLayout(&form);
    auto *text = new QLabel(prompt, &form);
    text->setWordWrap(true);
    spalte->addWidget(text);
    auto *felder = new QFormLayout;
    QList<QLineEdit *> edits;
    for (const InputField &f : fields) {
        auto *e = new QLineEdit(f.value, &form);
        // A limit of 0 or less means none is set, and the line edit keeps Qt's default maximum.
        if (f.maxLength > 0)
            e->setMaxLength(f.maxLength);
        e->setMinimumWidth(260);
        felder->addRow(f.label, e);
        edits << e;
    }
    spalte->addLayout(felder);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    spalte->addWidget(knoepfe);
    // asked in the middle of a run: the person types under an arrow, not
    // under the run's busy cursor
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Override cursors form a stack, so the arrow has to be popped before either return; the
    // cursor that was active before then shows again.
    const int antwort = form.exec();
    QApplication::restoreOverrideCursor();
    if (antwort != QDialog::Accepted)
        return false;
    for (int i = 0; i < fields.size(); ++i)
        fields[i].value = edits[i]->text();
    return true;
}

} // namespace qz

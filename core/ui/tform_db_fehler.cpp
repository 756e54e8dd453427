/*
 * Builds a fixed-size error window from absolute coordinates, without a layout, so a change to one
 * height means moving what lies below it. The dialog is the parent of each widget and deletes it;
 * the caller fills the three memos before exec.
 */
#include "core/ui/tform_db_fehler.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TForm_DB_Fehler::TForm_DB_Fehler(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_DB_Fehler"));
    setWindowTitle(QStringLiteral("Fehler"));
    setFixedSize(433, 250);
    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Box);
    bevel->setGeometry(8, 8, 417, 196);
    // The memos share left edge and width; only top and height vary. The last one ends at 147 + 49
    // = 196, inside the frame's lower edge at 204.
    auto memo = [this](int y, int h) {
        auto *m = new QPlainTextEdit(this);
        m->setReadOnly(true);
        m->setGeometry(16, y, 401, h);
        m->setBackgroundRole(QPalette::Button);
        return m;
    };
    Memo1 = memo(16, 41);
    auto *l2 = new QLabel(QStringLiteral("DB-Anweisung"), this);
    l2->setGeometry(16, 62, 200, 14);
    Memo2 = memo(78, 49);
    auto *l3 = new QLabel(QStringLiteral("DB-Fehlermeldung"), this);
    l3->setGeometry(16, 131, 200, 14);
    Memo3 = memo(147, 49);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(179, 214, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

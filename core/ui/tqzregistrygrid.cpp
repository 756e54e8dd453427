/*
 * Turns a grid's columns into a versioned byte stream and back, and keeps that stream as
 * hexadecimal text in the registry. Saving goes from the grid through Spalten_Speichern to the
 * value; loading checks the text, decodes it and replaces the grid's columns only when the whole
 * stream was read. Two values take part: the standard layout, written when the window starts, and
 * the user's, loaded after it.
 */
#include "core/ui/tqzregistrygrid.h"

#include "core/qzexception.h"
#include "platform/data/ui/dbtableview.h"

#include <QDataStream>
#include <QIODevice>
#include <QRegularExpression>

namespace {

// Stored form: "QZSL", version, number of columns, then per column field
// name, width, title and visibility; written into the settings as
// hexadecimal text.
constexpr quint32 kKennung = 0x515A534C; // "QZSL"
// Reading accepts this number only, so raising it makes every layout stored before unreadable.
constexpr quint16 kVersion = 1;

qz::Exception unlesbar(const QString &name)
{
    return qz::Exception(QStringLiteral("Das Spaltenlayout \"%1\" kann nicht gelesen werden.").arg(name));
}

} // namespace

const QString TQZRegistryGrid::kStandard = QStringLiteral("Standard");

TQZRegistryGrid::TQZRegistryGrid(QObject *owner)
    : QObject(owner)
{ }

void TQZRegistryGrid::SetDBGrid(qz::data::DBTableView *grid)
{
    // The pointer is a QPointer and turns null when the grid is destroyed, which the null checks
    // below rely on.
    m_grid = grid;
}

QByteArray TQZRegistryGrid::Spalten_Speichern(const qz::data::DBTableView &grid)
{
    const QList<qz::data::GridColumn> spalten = grid.columnLayout();
    QByteArray daten;
    QDataStream out(&daten, QIODevice::WriteOnly);
    // The stream version is pinned, so a layout stays readable when the program runs with another
    // Qt 6 release. Reading must use the same version and the same integer widths.
    out.setVersion(QDataStream::Qt_6_0);
    // The header takes 10 bytes: for three columns the stored text starts with 515a534c, 0001 and
    // 00000003.
    out << kKennung << kVersion << qint32(spalten.size());
    for (const qz::data::GridColumn &s : spalten)
        out << s.fieldName << qint32(s.width) << s.title << s.visible;
    return daten;
}

void TQZRegistryGrid::Spalten_Laden(qz::data::DBTableView &grid, const QByteArray &daten)
{
    QDataStream in(daten);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 kennung = 0;
    quint16 version = 0;
    qint32 anzahl = -1;
    in >> kennung >> version >> anzahl;
    // The bounds on the count are checked before the loop, so a damaged number cannot make it run
    // for billions of columns.
    if (in.status() != QDataStream::Ok || kennung != kKennung || version != kVersion || anzahl < 0 || anzahl > 10000)
        throw unlesbar(QString());
    QList<qz::data::GridColumn> spalten;
    for (qint32 i = 0; i < anzahl; ++i) {
        qz::data::GridColumn s;
        qint32 breite = -1;
        in >> s.fieldName >> breite >> s.title >> s.visible;
        s.width = breite;
        spalten << s;
    }
    // Data that ends early and data with bytes left over are both rejected, before the grid is
    // touched.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        throw unlesbar(QString());
    grid.setColumnLayout(spalten);
}

void TQZRegistryGrid::Speichere_Spaltenlayout(const QString &name)
{
    if (!m_grid)
        return;
    const QByteArray daten = Spalten_Speichern(*m_grid);
    if (!daten.isEmpty())
        qz::Registry(RootKey).writeString(Section, name, QString::fromLatin1(daten.toHex()));
}

void TQZRegistryGrid::Lade_Spaltenlayout(const QString &name)
{
    if (!m_grid)
        return;
    const qz::Registry reg(RootKey);
    if (!reg.valueExists(Section, name))
        return;
    const QString text = reg.readString(Section, name).trimmed();
    if (text.isEmpty())
        return;
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    // fromHex skips characters that are not hexadecimal, so a damaged text would otherwise decode
    // to shifted bytes; the pattern also demands whole pairs.
    if (!hex.match(text).hasMatch())
        throw unlesbar(name);
    try {
        Spalten_Laden(*m_grid, QByteArray::fromHex(text.toLatin1()));
    } catch (const qz::Exception &) {
        // Spalten_Laden does not know the value's name and throws with an empty one; the error is
        // raised again with the name in it.
        throw unlesbar(name);
    }
}

void TQZRegistryGrid::Spaltenlayout_Laden()
{
    // The standard must be stored before the user's layout replaces the columns; a call after that
    // would store the user's layout as the standard.
    Speichere_Spaltenlayout(kStandard);
    Lade_Spaltenlayout(Ident);
}

void TQZRegistryGrid::Spaltenlayout_Speichern()
{
    Speichere_Spaltenlayout(Ident);
}

void TQZRegistryGrid::Standardlayout_Laden()
{
    Lade_Spaltenlayout(kStandard);
}

/*
 * Asks a server for the newest published version and build, and works out which of them is newer
 * than what runs. `start` downloads the file on behalf of `m_reading`, a helper object that both
 * the download and the overall timer hang on; `onFinished` clears it, parses the bytes and emits
 * the outcome. One check runs one reading at a time. Comparing is kept apart from reading, so a
 * caller can do it when the answer arrives, against the build that the database has by then.
 */
#include "admin/published_version.h"

#include "platform/installation.h"

#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

constexpr qint64 kVersionPartBase = 100;
/// More than any real version or build needs, and little enough to show.
constexpr int kMaxValueLength = 32;

// Stops at the first character that is no digit: "12b3" gives 12, while "b3" and an empty part
// give 0. It also stops once the number exceeds a thousandth of the type's range, so the
// multiplication by 10 cannot overflow.
qint64 leadingNumber(QStringView part)
{
    qint64 number = 0;
    for (const QChar character : part) {
        if (!character.isDigit() || number > std::numeric_limits<qint64>::max() / 1000)
            break;
        number = number * 10 + character.digitValue();
    }
    return number;
}

/// The text of the element that the reader has just opened, which must hold no elements.
std::optional<QString> plainValue(QXmlStreamReader& reader)
{
    const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
    if (reader.hasError() || text.isEmpty() || text.size() > kMaxValueLength)
        return std::nullopt;
    return text;
}

} // namespace

qint64 VersionToNumber(const QString& version)
{
    QString compact = version;
    compact.remove(' ');
    qint64 number = 0;
    for (const QStringView part : QStringView(compact).split('.')) {
        // Tested before the multiplication, so that the product and the next part together still
        // fit the type. The count of parts matters to the result: "1.2" gives 102 and "1.2.0"
        // gives 10200, so two versions compare by value when they have equally many parts.
        if (number > std::numeric_limits<qint64>::max() / (kVersionPartBase * 1000))
            break; // no real version comes near
        number = number * kVersionPartBase + leadingNumber(part);
    }
    return number;
}

std::optional<PublishedVersion> parsePublishedVersion(const QByteArray& document)
{
    static const QRegularExpression versionForm(R"(^[0-9. ]+$)");
    QXmlStreamReader reader(document);
    QStringList values;
    int depth = 0;
    while (!reader.atEnd() && values.size() < 2) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return std::nullopt; // nothing that could name or expand other content
        case QXmlStreamReader::StartElement:
            // The root element makes the depth 1, its children make it 2.
            if (++depth == 2) {
                const std::optional<QString> value = plainValue(reader);
                if (!value)
                    return std::nullopt;
                values << *value;
                // `plainValue` has read past the child's content up to its end tag, so the loop
                // does not meet that end and the depth is lowered here.
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // The loop also ends at a parse error or at the end of the document, with fewer than two
    // values. What follows the second value is not read.
    if (reader.hasError() || values.size() < 2 || !versionForm.match(values[0]).hasMatch())
        return std::nullopt;
    bool isNumber = false;
    // Fails for "2105a" and for a number beyond the range of `int`.
    const int build = values[1].toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return PublishedVersion{values[0], build};
}

AvailableUpdate compareWithPublished(const PublishedVersion& published, const QString& runningVersion,
                                     int databaseBuild)
{
    AvailableUpdate update;
    // Strictly less: an equal or a newer local build leaves the text empty, which `any` takes as
    // no update.
    if (databaseBuild < published.build)
        update.DbBuild = QString::number(published.build);
    if (VersionToNumber(runningVersion) < VersionToNumber(published.program))
        update.ProgramVersion = published.program;
    return update;
}

UpdateCheck::UpdateCheck(QObject* parent, std::chrono::milliseconds totalLimit)
    : QObject(parent), m_totalLimit(totalLimit)
{
}

UpdateCheck::~UpdateCheck() = default;

QString UpdateCheck::configuredServer()
{
    return Installation::load().updateServer.trimmed();
}

bool UpdateCheck::start(const QString& server)
{
    if (server.isEmpty() || m_reading)
        return false;
    QString address = server;
    while (address.endsWith('/'))
        address.chop(1);
    const QUrl url(address + kPublishedVersionPath);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
        // Queued, so that a caller who connects to `finished` after `start` returns still gets the
        // answer.
        QMetaObject::invokeMethod(
            this, [this] { emit finished(Outcome::Unreachable, {}); }, Qt::QueuedConnection);
        return true;
    }
    m_reading = new QObject(this);
    startDownload(url, kPublishedVersionMaxBytes, kPublishedVersionTimeoutMs, *m_reading,
                  [this](DownloadResult result, const QByteArray& bytes) { onFinished(result, bytes); });
    // A server that answers a byte now and then keeps the reading from its time-out, not from this.
    QTimer::singleShot(m_totalLimit, m_reading, [this, reading = m_reading.data()] {
        // `onFinished` clears `m_reading` at once but deletes the object later, so the timer can
        // still fire in between.
        if (m_reading != reading)
            return; // it has finished, and goes
        delete m_reading;
        emit finished(Outcome::Unreachable, {});
    });
    return true;
}

void UpdateCheck::onFinished(DownloadResult result, const QByteArray& bytes)
{
    // Deleted later, since this runs inside a callback of the download that was given the object.
    // Clearing the pointer before the signal lets a handler call `start` again.
    m_reading->deleteLater();
    m_reading = nullptr;
    if (result == DownloadResult::TooLarge)
        return emit finished(Outcome::Malformed, {});
    if (result == DownloadResult::Unreachable)
        return emit finished(Outcome::Unreachable, {});
    const std::optional<PublishedVersion> published = parsePublishedVersion(bytes);
    if (!published)
        return emit finished(Outcome::Malformed, {});
    emit finished(Outcome::Loaded, *published);
}

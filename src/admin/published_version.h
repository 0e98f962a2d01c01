#pragma once

// The newest program version and database build that the update server publishes at /files/ver.xml: any
// root element whose first two child elements hold, in this order, the version ("1.0.0.2") and the build
// ("2105"). The file comes from outside: it is read within a time and a size limit, without a DTD or
// entities, and only plain values are taken.

#include "platform/download.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

inline constexpr auto kPublishedVersionPath = "/files/ver.xml";
inline constexpr int kPublishedVersionMaxBytes = 64 * 1024;
inline constexpr int kPublishedVersionTimeoutMs = 10'000;
/// The whole reading, however slowly the server goes on answering.
inline constexpr std::chrono::milliseconds kPublishedVersionTotalLimit{20'000};

/// "1.2.3.4" as ((1 x 100 + 2) x 100 + 3) x 100 + 4, blanks left out, each part by its leading digits. A part
/// of 100 or more carries into the one before it.
qint64 VersionToNumber(const QString& version);

struct PublishedVersion {
    QString program;
    int build = 0;
};

/// None when the document is not of that shape.
std::optional<PublishedVersion> parsePublishedVersion(const QByteArray& document);

/// What is newer than what runs; empty texts for what is not.
struct AvailableUpdate {
    QString ProgramVersion;
    QString DbBuild;

    bool any() const { return !ProgramVersion.isEmpty() || !DbBuild.isEmpty(); }
};
AvailableUpdate compareWithPublished(const PublishedVersion& published, const QString& runningVersion,
                                     int databaseBuild);

/// One asynchronous reading of the published file. Deleting it stops the reading; so does the total limit,
/// after which the server counts as unreachable.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Loaded, Unreachable, Malformed };

    explicit UpdateCheck(QObject* parent = nullptr,
                         std::chrono::milliseconds totalLimit = kPublishedVersionTotalLimit);
    ~UpdateCheck() override;

    /// The update server of the installation, "https://host[:port]"; empty when none is configured.
    static QString configuredServer();

    /// False, and nothing is contacted, when `server` is empty. Ends in `finished` otherwise.
    bool start(const QString& server);

signals:
    /// `published` holds the values when the outcome is `Loaded`.
    void finished(UpdateCheck::Outcome outcome, const PublishedVersion& published);

private:
    void onFinished(DownloadResult result, const QByteArray& bytes);

    std::chrono::milliseconds m_totalLimit;
    QPointer<QObject> m_reading; ///< its deletion ends the reading
};

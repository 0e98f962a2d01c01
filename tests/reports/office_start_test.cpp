// The office as the report tests start it: a start that dies by a signal, as the first starts on a fresh
// machine have, is tried once more, and no other failure is.

#include "support/office.h"
#include "support/paths.h"
#include "support/testing.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

class OfficeStart : public testing::Test {
protected:
    ~OfficeStart() override { qputenv("PATH", m_path); }

    /// An office that fails with the shell's `failing` at its first `failures` starts and is the real one
    /// after them; it counts its starts.
    void fakeOffice(int failures, const QByteArray& failing)
    {
        QFile::remove(m_counter);
        const QByteArray script = "#!/bin/sh\n"
                                  "runs=$(cat '" +
                                  m_counter.toUtf8() +
                                  "' 2>/dev/null || echo 0)\n"
                                  "echo $((runs + 1)) > '" +
                                  m_counter.toUtf8() +
                                  "'\n"
                                  "if [ $runs -lt " +
                                  QByteArray::number(failures) + " ]; then " + failing +
                                  "; fi\n"
                                  "exec '" +
                                  m_real.toUtf8() + "' \"$@\"\n";
        ASSERT_TRUE(QDir().mkpath(scratchPath("fake-office")));
        QFile office(writeScratchFile("fake-office/soffice", script));
        ASSERT_TRUE(office.setPermissions(office.permissions() | QFile::ExeOwner));
        qputenv("PATH", QFileInfo(office).absolutePath().toUtf8() + ':' + m_path);
    }
    int starts() const { return readFile(m_counter).trimmed().toInt(); }

private:
    const QByteArray m_path = qgetenv("PATH");
    const QString m_real = QStandardPaths::findExecutable("soffice");
    const QString m_counter = scratchPath("office-starts");
};

TEST_F(OfficeStart, OnlyAStartThatDiesByASignalIsTriedOnceMore)
{
    const QString document = writeScratchFile("office-start.rtf", R"({\rtf1 Proba})");
    const struct {
        const char* name;
        int failures;
        QByteArray failing;
        bool converts;
        int starts;
    } cases[] = {
        {"a signal", 1, "kill -ABRT $$", true, 2},
        // It catches the signal itself, as it did when it died making its profile.
        {"its own words", 1, "echo 'Unspecified Application Error' >&2; exit 1", true, 2},
        {"a signal twice", 2, "kill -SEGV $$", false, 2},
        {"another failure", 1, "echo 'Error: source file could not be loaded' >&2; exit 1", false, 1},
    };
    for (const auto& [name, failures, failing, converts, expectedStarts] : cases) {
        SCOPED_TRACE(name);
        fakeOffice(failures, failing);
        if (converts)
            EXPECT_EQ(officeText(document).trimmed(), "Proba");
        else
            EXPECT_THROW(officeText(document), std::runtime_error);
        EXPECT_EQ(starts(), expectedStarts);
    }
}

} // namespace

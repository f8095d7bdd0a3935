// Installing: `cmake --install` into a scratch DESTDIR puts the program, its
// desktop entry and its icon where a desktop looks for them, all under the one
// application id that the window also gives the desktop.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The entry and icon paths below spell this id out again, so a change of id has to be made in all
// three.
const QString appId = QStringLiteral("org.kestovar.Kestovar");
// Kept without a leading slash, because it is also compared with paths relative to the scratch
// root; users that need an absolute path put the slash in front.
const QString prefix = QStringLiteral("usr/local");
const QString programPath = QStringLiteral("bin/kestovar");
const QString entryPath = QStringLiteral("share/applications/org.kestovar.Kestovar.desktop");
const QString iconPath = QStringLiteral("share/icons/hicolor/32x32/apps/org.kestovar.Kestovar.png");

// Returns what the program wrote to stdout and stderr together. The exit code stays -1 when the
// program does not start, crashes or runs past a minute, so a caller that expects 0 fails in those
// cases too.
QString run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env, int& exitCode)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    exitCode = -1;
    if (!process.waitForFinished(60000))
        return program + QStringLiteral(": ") + process.errorString();
    // After a crash exitCode() means nothing, so -1 is kept while the output is still handed back
    // for the failure message.
    if (process.exitStatus() == QProcess::NormalExit)
        exitCode = process.exitCode();
    return QString::fromLocal8Bit(process.readAll());
}

// Googletest builds a new fixture for each test, so each one works on an install of its own, which
// goes away with destdir_.
class Installed : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test reads a half-made
        // install.
        ASSERT_TRUE(destdir_.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CMake puts DESTDIR in front of the absolute prefix: /usr/local/bin/kestovar lands in
        // usr/local/bin/kestovar below the scratch directory.
        env.insert(QStringLiteral("DESTDIR"), destdir_.path());
        int exitCode = -1;
        const QString output = run(QStringLiteral(KESTOVAR_CMAKE),
                                   {QStringLiteral("--install"), QStringLiteral(KESTOVAR_BUILD_DIR),
                                    QStringLiteral("--prefix"), u'/' + prefix},
                                   env, exitCode);
        ASSERT_EQ(exitCode, 0) << output.toStdString();
    }

    QString root() const { return destdir_.path(); }
    QString installed(const QString& path) const { return root() + u'/' + prefix + u'/' + path; }

    // The keys of the entry's [Desktop Entry] group.
    QMap<QString, QString> entryKeys() const
    {
        // Stays empty when the entry cannot be opened; the lookups then give empty strings and the
        // comparisons fail.
        QMap<QString, QString> keys;
        QFile file(installed(entryPath));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return keys;
        bool inGroup = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            // Every group header sets the flag anew, so keys of a later group are left out.
            if (line.startsWith(u'['))
                inGroup = line == QStringLiteral("[Desktop Entry]");
            else if (inGroup && line.contains(u'='))
                keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
        }
        return keys;
    }

private:
    QTemporaryDir destdir_;
};

TEST_F(Installed, PutsExactlyTheProgramItsEntryAndItsIcon)
{
    QStringList files;
    // Hidden files are listed as well, so a stray dot file would also break the exact match.
    QDirIterator it(root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root()).relativeFilePath(it.next());
    // The iterator promises no order, so both lists are sorted before they are compared.
    files.sort();
    QStringList expected{prefix + u'/' + programPath, prefix + u'/' + entryPath, prefix + u'/' + iconPath};
    expected.sort();
    EXPECT_EQ(files, expected);
    const QFileInfo program(installed(programPath));
    EXPECT_TRUE(program.isFile() && program.isExecutable());
}

TEST_F(Installed, EntryNamesTheGameItsIconAndTheInstalledProgram)
{
    const QMap<QString, QString> keys = entryKeys();
    const QList<std::pair<QString, QString>> expected{
        {QStringLiteral("Type"), QStringLiteral("Application")},
        {QStringLiteral("Name"), QStringLiteral("Kestovar")},
        {QStringLiteral("Categories"), QStringLiteral("Game;CardGame;")},
        {QStringLiteral("Icon"), appId},
        {QStringLiteral("Exec"), QStringLiteral("kestovar")},
    };
    // A missing key yields an empty value and fails here; further keys in the entry are not looked
    // at.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(keys.value(key).toStdString(), value.toStdString()) << key.toStdString();
    // Exec names the program that bin/ holds.
    const QFileInfo program(installed(QStringLiteral("bin/") + keys.value(QStringLiteral("Exec"))));
    EXPECT_TRUE(program.isFile() && program.isExecutable()) << program.filePath().toStdString();
}

TEST_F(Installed, EntryPassesDesktopFileValidateWithoutAWord)
{
    int exitCode = -1;
    const QString output = run(QStringLiteral("desktop-file-validate"), {installed(entryPath)},
                               QProcessEnvironment::systemEnvironment(), exitCode);
    EXPECT_EQ(exitCode, 0);
    // With the channels merged, a mere warning on stderr fails the test even when the exit code is
    // 0.
    EXPECT_EQ(output.toStdString(), "");
}

TEST_F(Installed, IconIsThePngOfTheWindowIcon)
{
    QImageReader reader(installed(iconPath));
    EXPECT_EQ(reader.format(), QByteArrayLiteral("png"));
    const QImage png = reader.read();
    ASSERT_FALSE(png.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(png.size(), QSize(32, 32));
    const QImage bmp(QStringLiteral(KESTOVAR_ICON_BMP));
    ASSERT_FALSE(bmp.isNull());
    // Images of different formats never compare equal, so both are brought to one format first.
    EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32), bmp.convertToFormat(QImage::Format_ARGB32));
}

TEST(InstalledWindow, TellsTheDesktopItsEntryByTheApplicationId)
{
    // Needs no install: the id is read from this process's own application object.
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), appId.toStdString());
}

}  // namespace

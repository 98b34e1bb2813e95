/*
 * Checks on a real file system which permissions the ledger and atomically written files end up
 * with, and what a failed write leaves behind. Ledger tests open an AppContainer through writeOnce
 * and read the modes back with modeOf while the container is still alive. Atomic write tests call
 * writeFileAtomically with either a string or a stream callback, then compare content, mode and
 * the number of directory entries. Each test works in its own TempDir, but the umask belongs to
 * the whole process and has to be put back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "platform/private_files.h"
#include "support/temp_dir.h"

namespace lumarest {
namespace {

// The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits. If
// stat fails, the zeroed struct yields mode 0, so the caller's comparison still runs.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) ADD_FAILURE() << "missing: " << path;
    return info.st_mode & 07777;
}

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens the ledger in `directory` and writes once, so the -wal and -shm files exist.
std::unique_ptr<AppContainer> writeOnce(const std::filesystem::path& directory) {
    auto container = std::make_unique<AppContainer>(AppContainer::Options{.dataDirectory = directory});
    container->ledgerWorkerProvider().run([&] { container->configRepositoryProvider().set("k", "v"); });
    return container;
}

TEST(PrivateFiles, ANewLedgerItsCompanionsAndItsDirectoriesAreTheUsersAlone) {
    testing::TempDir dir;
    const auto directory = dir / "nuevo" / "Documents";
    ::chmod(dir.path().c_str(), 0755);
    const mode_t previousMask = ::umask(022);  // the common default, which would give 0644 and 0755
    // Holding the container keeps the connection open: SQLite normally deletes the -wal and -shm
    // files when the last connection closes, and their modes are read below.
    const auto container = writeOnce(directory);
    ::umask(previousMask);
    EXPECT_EQ(modeOf(dir.path()), 0755u) << "an existing parent is left alone";
    EXPECT_EQ(modeOf(dir / "nuevo"), 0700u);
    EXPECT_EQ(modeOf(directory), 0700u);
    for (const char* name : {"corvalune.sqlite", "corvalune.sqlite-wal", "corvalune.sqlite-shm"})
        EXPECT_EQ(modeOf(directory / name), 0600u) << name;
}

TEST(PrivateFiles, ExistingDirectoriesAndLedgerKeepTheirModes) {
    testing::TempDir dir;
    const auto directory = dir / "shared";
    std::filesystem::create_directory(directory);
    ::chmod(directory.c_str(), 0750);
    // The returned container is dropped at once, which closes the ledger, so the next writeOnce
    // opens an existing file whose mode was changed in between.
    writeOnce(directory);
    ::chmod((directory / "corvalune.sqlite").c_str(), 0640);
    const auto container = writeOnce(directory);
    EXPECT_EQ(modeOf(directory), 0750u);
    EXPECT_EQ(modeOf(directory / "corvalune.sqlite"), 0640u);
}

TEST(PrivateFiles, AtomicWriteMakesPrivateFilesKeepsModesAndLeavesNoTemporary) {
    testing::TempDir dir;
    const auto file = dir / "backup.encjson";
    writeFileAtomically(file, "primero");
    EXPECT_EQ(contentOf(file), "primero");
    EXPECT_EQ(modeOf(file), 0600u);

    ::chmod(file.c_str(), 0644);
    writeFileAtomically(file, "segundo");
    EXPECT_EQ(contentOf(file), "segundo");
    EXPECT_EQ(modeOf(file), 0644u) << "a replaced file keeps the mode its owner gave it";

    // A temporary in the same directory would make the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

TEST(PrivateFiles, AFailedAtomicWriteSaysWhyInSpanishAndLeavesTheOldFile) {
    testing::TempDir dir;
    try {
        writeFileAtomically(dir / "no-existe" / "backup.encjson", "x");
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("la carpeta no existe"), std::string::npos) << error.what();
    }
    // The target is a directory with something in it, so the write has to fail without emptying
    // it. The one entry counted below is this directory, which also shows that the first attempt
    // did not create "no-existe".
    const auto directory = dir / "es-carpeta";
    std::filesystem::create_directories(directory / "dentro");
    EXPECT_THROW(writeFileAtomically(directory, "x"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::exists(directory / "dentro"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

TEST(PrivateFiles, AStreamedAtomicWriteThatFailsMidwayLeavesTheOldFileAndNoTemporary) {
    testing::TempDir dir;
    const auto file = dir / "backup.encjson";
    writeFileAtomically(file, "anterior");
    // The callback throws after some text has gone out, so the old content survives only if the
    // target is replaced after the callback returns.
    EXPECT_THROW(writeFileAtomically(file,
                                     [](std::ostream& out) {
                                         out << "a medias";
                                         throw std::runtime_error("fallo al cifrar");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(contentOf(file), "anterior");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";

    writeFileAtomically(file, [](std::ostream& out) {
        // Seeking to 0 and writing two characters replaces the first two x's and leaves the rest,
        // giving "elxx nuevo".
        out << "xxxx nuevo";
        out.seekp(0);
        out << "el";  // a stream that goes back to fill in a place, as the envelope's tag does
    });
    EXPECT_EQ(contentOf(file), "elxx nuevo");
}

}  // namespace
}  // namespace lumarest

/*
 * Runs the include check twice over: once on the real source tree with the targets the configure
 * wrote, and once on small made-up trees whose faults are known. For the made-up ones, each case
 * gives targets and file texts; faultsOf writes the files into a temporary folder, fills a
 * BuildTargets and returns what IncludeLayering reports. Most cases start from the shared
 * three-target library and change a file or add a target, so that each differs from a fault-free
 * tree in one respect.
 */
#include "tests/cmake/BuildTargets.h"
#include "tests/cmake/IncludeLayering.h"

#include "tests/support/QtPrinters.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using orv::test::BuildTargets;
using orv::test::IncludeLayering;

TEST(Layering, EveryIncludeOfTheProjectIsInReachOfItsTarget)
{
    const BuildTargets targets = BuildTargets::fromFile(QStringLiteral(ORV_LAYERING_TARGETS));
    // An empty or cut-off description would yield no faults and let the test pass without checking
    // anything, so a plausible number of targets is required first.
    ASSERT_GT(targets.names().size(), 100);
    const QStringList faults = IncludeLayering(QStringLiteral(ORV_SOURCE_DIR), targets).faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Holds the arguments of one BuildTargets::addTarget call, in the same order.
struct Target
{
    QString name;
    QStringList sources;
    QStringList links;
    QStringList passes;
};

struct File
{
    QString path;
    QString text;
};

// what is printed as the trace when a case fails. faults is the complete expected list, in order,
// so an additional fault fails the case as well.
struct LayeringCase
{
    const char *what;
    QList<Target> targets;
    QList<File> files;
    QStringList faults;
};

// A small window library (common <- controls <- edits) and two targets on it, as the cases
// give them.
const QList<Target> kLayered{
    {u"common"_qs, {u"ui/common/Common.h"_qs}, {}, {}},
    {u"controls"_qs, {u"ui/controls/Button.h"_qs, u"ui/controls/Button.cpp"_qs}, {u"common"_qs}, {u"common"_qs}},
    {u"edits"_qs, {u"ui/edits/Edit.h"_qs, u"ui/edits/Edit.cpp"_qs}, {u"controls"_qs}, {u"controls"_qs}},
};

// Added targets come after the three of the library, and faults are reported in that order.
QList<Target> layeredWith(const QList<Target> &more)
{
    return kLayered + more;
}

// These files give no faults. QtCore/QString and moc_Button.cpp are not written to the temporary
// tree, so they also show that an include found nowhere in the project is passed over.
const QList<File> kFiles{
    {u"ui/common/Common.h"_qs, u"#pragma once\n#include <QtCore/QString>\n"_qs},
    {u"ui/controls/Button.h"_qs, u"#pragma once\n#include \"ui/common/Common.h\"\n"_qs},
    {u"ui/controls/Button.cpp"_qs, u"#include \"ui/controls/Button.h\"\n#include \"moc_Button.cpp\"\n"_qs},
    {u"ui/edits/Edit.h"_qs, u"#pragma once\n#include \"ui/controls/Button.h\"\n"_qs},
    {u"ui/edits/Edit.cpp"_qs, u"#include \"ui/edits/Edit.h\"\n\n#include \"ui/common/Common.h\"\n"_qs},
};

// A file whose path is already in kFiles replaces that entry; any other is added. The rest of the
// library stays as it was.
QList<File> filesWith(const QList<File> &changed)
{
    QList<File> files = kFiles;
    for (const File &file : changed) {
        const auto same = std::find_if(files.begin(), files.end(), [&](const File &f) { return f.path == file.path; });
        if (same != files.end())
            *same = file;
        else
            files << file;
    }
    return files;
}

// Builds the case's tree on disk, since the check reads real files. The folder is deleted when the
// function returns, after the faults have been collected.
QStringList faultsOf(const LayeringCase &c)
{
    QTemporaryDir top;
    for (const File &file : c.files) {
        QDir(top.path()).mkpath(QFileInfo(file.path).path());
        QFile out(top.filePath(file.path));
        if (!out.open(QIODevice::WriteOnly))
            return {u"cannot write "_qs + file.path};
        out.write(file.text.toUtf8());
    }
    BuildTargets targets;
    for (const Target &target : c.targets)
        targets.addTarget(target.name, target.sources, target.links, target.passes);
    return IncludeLayering(top.path(), targets).faults();
}

TEST(Layering, FaultsNameTheFileAndTheInclude)
{
    const QList<LayeringCase> cases{
        {"headers of the target's own folder and of what it reaches, directly or passed on",
         kLayered,
         kFiles,
         {}},
        {"an include of a folder above",
         kLayered,
         filesWith({{u"ui/controls/Button.cpp"_qs, u"#include \"ui/controls/Button.h\"\n#include \"ui/edits/Edit.h\"\n"_qs}}),
         {u"ui/controls/Button.cpp: #include \"ui/edits/Edit.h\", a header of edits, which controls does not link"_qs}},
        {"an include in a header of the target's own folder",
         kLayered,
         filesWith({{u"ui/controls/Button.h"_qs, u"#pragma once\n#include \"ui/edits/Edit.h\"\n"_qs}}),
         {u"ui/controls/Button.h: #include \"ui/edits/Edit.h\", a header of edits, which controls does not link"_qs}},
        {"an include of a target not linked",
         layeredWith({{u"conduit"_qs, {u"conduit/Sync.cpp"_qs}, {u"common"_qs}, {}}}),
         filesWith({{u"conduit/Sync.cpp"_qs, u"#include \"ui/controls/Button.h\"\n"_qs}}),
         {u"conduit/Sync.cpp: #include \"ui/controls/Button.h\", a header of controls, which conduit does not link"_qs}},
        {"an include of what a linked target does not pass on",
         {{u"common"_qs, {u"ui/common/Common.h"_qs}, {}, {}},
          {u"controls"_qs, {u"ui/controls/Button.h"_qs, u"ui/controls/Button.cpp"_qs}, {u"common"_qs}, {}},
          {u"edits"_qs, {u"ui/edits/Edit.h"_qs, u"ui/edits/Edit.cpp"_qs}, {u"controls"_qs}, {u"controls"_qs}}},
         filesWith({{u"ui/controls/Button.h"_qs, u"#pragma once\n"_qs}}),
         {u"ui/edits/Edit.cpp: #include \"ui/common/Common.h\", a header of common, which edits does not link"_qs}},
        {"a header its users include, with an include its target links privately",
         layeredWith({{u"pfg"_qs, {u"pfg/Form.h"_qs, u"pfg/Form.cpp"_qs}, {u"edits"_qs}, {}},
                      {u"conduit"_qs, {u"conduit/Sync.cpp"_qs}, {u"pfg"_qs, u"edits"_qs}, {}}}),
         filesWith({{u"pfg/Form.h"_qs, u"#pragma once\n#include \"ui/edits/Edit.h\"\n"_qs},
                    {u"pfg/Form.cpp"_qs, u"#include \"pfg/Form.h\"\n"_qs},
                    {u"conduit/Sync.cpp"_qs, u"#include \"pfg/Form.h\"\n"_qs}}),
         {u"pfg/Form.h: #include \"ui/edits/Edit.h\", a header of edits, which pfg does not pass on to its users "
          "(link it PUBLIC); conduit includes pfg/Form.h in conduit/Sync.cpp"_qs}},
        {"the same header of a target that passes its link on",
         layeredWith({{u"pfg"_qs, {u"pfg/Form.h"_qs, u"pfg/Form.cpp"_qs}, {u"edits"_qs}, {u"edits"_qs}},
                      {u"conduit"_qs, {u"conduit/Sync.cpp"_qs}, {u"pfg"_qs}, {}}}),
         filesWith({{u"pfg/Form.h"_qs, u"#pragma once\n#include \"ui/edits/Edit.h\"\n"_qs},
                    {u"pfg/Form.cpp"_qs, u"#include \"pfg/Form.h\"\n"_qs},
                    {u"conduit/Sync.cpp"_qs, u"#include \"pfg/Form.h\"\n#include \"ui/common/Common.h\"\n"_qs}}),
         {}},
        {"a header named by the file's own folder",
         kLayered,
         filesWith({{u"ui/controls/Button.cpp"_qs, u"#include \"Button.h\"\n"_qs}}),
         {u"ui/controls/Button.cpp: #include \"Button.h\" names a header by the file's own folder; name it from the "
          "repository's top"_qs}},
        {"a file of no target",
         kLayered,
         filesWith({{u"ui/edits/Edit.cpp"_qs, u"#include \"docs/Notes.h\"\n"_qs}, {u"docs/Notes.h"_qs, u"\n"_qs}}),
         {u"ui/edits/Edit.cpp: #include \"docs/Notes.h\", a file of no target, which edits does not link"_qs}},
    };
    for (const LayeringCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(faultsOf(c), c.faults);
    }
}

} // namespace

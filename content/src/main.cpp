// vantrel_content: regenerates the teaching content of the program.
//
//   vantrel_content data <data dir> <theory source dir>
//   vantrel_content docs <data dir> <docs dir>
//   vantrel_content icons <icons dir>
//
// Usually run through content/generate.sh.
#include "common.h"
#include "emblem.h"
#include "scenes.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHashFunctions>

#include <cstdio>

using namespace content;

int main(int argc, char **argv)
{
    // The PDF engine keeps its fonts in hash tables; a fixed hash seed makes
    // it write them in the same order on every run.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool icons = args.size() == 3 && args[1] == "icons";
    if (!icons && (args.size() != 4 || (args[1] != "data" && args[1] != "docs"))) {
        std::fprintf(stderr, "usage: %s data <data dir> <theory source dir>\n"
                             "       %s docs <data dir> <docs dir>\n"
                             "       %s icons <icons dir>\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    // Every text is set in the Liberation fonts; a substitute would change
    // the output, so refuse to run without them.
    for (const char *family : {"Liberation Serif", "Liberation Sans"}) {
        if (QFontInfo(QFont(family)).family() != family) {
            std::fprintf(stderr, "font \"%s\" is not installed (Debian package fonts-liberation2)\n", family);
            return 1;
        }
    }
    if (icons) {
        writeIcons(QDir(args[2]).absolutePath());
        return 0;
    }
    const QString dataDir = QDir(args[2]).absolutePath();
    if (args[1] == "docs") {
        writeDocs(dataDir, QDir(args[3]).absolutePath());
        return 0;
    }
    const QString only = qEnvironmentVariable("VANTREL_CONTENT_ONLY"); // for quick previews
    auto want = [&](const char *name) { return only.isEmpty() || only.split(',').contains(name); };

    if (want("flower"))
        saveImage(drawFlowerMeadow(), dataDir + "/pics/flower.jpg", 90);
    if (want("fern"))
        saveImage(drawFernFrond(), dataDir + "/pics/fern_leaves.jpg", 90);
    if (want("rings"))
        saveImage(drawTreeRings(), dataDir + "/pics/tree_rings.jpg", 90);
    if (want("stones"))
        saveImage(drawRiverStones(), dataDir + "/pics/river_stones.png");
    if (want("logo"))
        saveImage(drawLogo(), dataDir + "/logos_smaller.png");
    if (want("photos")) {
        const char *names[3] = {"tesquin", "morvika", "dalsorn"};
        for (int i = 0; i < 3; ++i)
            saveImage(drawPortrait(i), dataDir + "/photos/" + names[i] + ".jpg", 90);
    }
    if (want("cursor"))
        saveImage(drawCursor(), dataDir + "/cursor.png");
    if (want("theory"))
        writeTheory(dataDir, QDir(args[3]).absolutePath());
    return 0;
}

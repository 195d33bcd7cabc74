// The pictures read at start-up with Qt's image readers must come out as the
// picture decoder gives them later: same size, same orientation, flattened
// the same way, and nearly the same pixels.
// libvips first: GLib's headers use names that Qt defines as macros.
#include <vips/vips8>

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/support/loaded_libraries.h"
#include "widgets/startup_pictures.h"
#include "pictures/picture_io.h"

using namespace vantrel;
using vips::VImage;

namespace {

// A picture from a colour function, saved by libvips (which can also write
// the EXIF orientation that Qt's own writers can't).
template <typename Colour>
void write_file(const std::string& path, int width, int height, int bands, Colour colour,
                int orientation = 1)
{
    std::vector<unsigned char> samples;
    samples.reserve(std::size_t(width) * height * bands);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto c = colour(x, y);
            samples.insert(samples.end(), c.begin(), c.begin() + bands);
        }
    VImage image = VImage::new_from_memory(samples.data(), samples.size(), width, height, bands,
                                           VIPS_FORMAT_UCHAR)
                       .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    if (orientation != 1)
        image.set(VIPS_META_ORIENTATION, orientation);
    image.write_to_file(path.c_str());
}

// A smooth picture, a photograph's worth of detail at most.
std::array<int, 4> gradient(int x, int y)
{
    return {x * 255 / 2400, y * 255 / 1200, 128 + (x + y) % 3, 255};
}

// The mean difference of the samples. Hard edges differ a little between
// libjpeg's own downscaling and a decode followed by the Lanczos stretch,
// so a worst-sample bound would say nothing about the rest.
double mean_difference(const Picture& a, const Picture& b)
{
    double total = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        total += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return a.pixels.empty() ? 0 : total / a.pixels.size();
}

bool image_plugin_loaded()
{
    return testing::library_loaded("/imageformats/");
}

}  // namespace

class StartupPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(VIPS_INIT("startup_pictures_test") == 0);
    }

    // First, before any other read has loaded them.
    void readsAPngWithoutLoadingTheImageFormatPlugins()
    {
        write_file(path("first.png"), 30, 20, 3, gradient);
        const Picture picture = read_startup_picture({path("first.png"), 0, 0});
        QCOMPARE(picture.width, 30);
        QVERIFY(!image_plugin_loaded());
        // A JPEG does need its plugin.
        write_file(path("first.jpg"), 30, 20, 3, gradient);
        read_startup_picture({path("first.jpg"), 0, 0});
        QVERIFY(image_plugin_loaded());
    }

    void matchesTheDecoder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("width");   // 0 x 0: the working copy
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("tolerance");  // mean difference of the samples

        write_file(path("photo.jpg"), 480, 630, 3, gradient);
        write_file(path("turned.jpg"), 60, 40, 3,
                   [](int x, int y) {
                       return x < 15 && y < 10 ? std::array<int, 4>{255, 0, 0, 255}
                                               : std::array<int, 4>{0, 0, 255, 255};
                   },
                   6);
        write_file(path("alpha.png"), 16, 8, 4, [](int x, int) {
            return x < 8 ? std::array<int, 4>{0, 0, 0, 0} : std::array<int, 4>{255, 0, 0, 255};
        });
        write_file(path("wide.jpg"), 2400, 1200, 3, gradient);
        write_file(path("opaque.png"), 300, 112, 3, gradient);
        write_file(path("jpeg.jpg"), 64, 48, 3, gradient);
        QVERIFY(QFile::rename(QString::fromStdString(path("jpeg.jpg")), QString::fromStdString(path("jpeg_named.png"))));

        QTest::newRow("photo, stretched as the credits show it") << "photo.jpg" << 240 << 315 << 0.5;
        QTest::newRow("photo, working copy") << "photo.jpg" << 0 << 0 << 0.5;
        QTest::newRow("EXIF-turned, working copy") << "turned.jpg" << 0 << 0 << 0.5;
        QTest::newRow("EXIF-turned, stretched") << "turned.jpg" << 20 << 30 << 2.0;
        QTest::newRow("transparent PNG, working copy") << "alpha.png" << 0 << 0 << 0.0;
        QTest::newRow("larger than the working size") << "wide.jpg" << 0 << 0 << 0.5;
        QTest::newRow("opaque PNG, as the logo is") << "opaque.png" << 0 << 0 << 0.0;
        QTest::newRow("JPEG named .png") << "jpeg_named.png" << 0 << 0 << 0.5;
    }

    void matchesTheDecoder()
    {
        QFETCH(QString, file);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, tolerance);
        const std::string name = path(file.toStdString());
        const Picture ours = read_startup_picture({name, width, height});
        const Picture decoder =
            width == 0 ? decode_working_copy(name) : load_stretched(name, width, height);
        QCOMPARE(ours.channels, 3);
        QCOMPARE(ours.width, decoder.width);
        QCOMPARE(ours.height, decoder.height);
        QCOMPARE(ours.pixels.size(), decoder.pixels.size());
        // The file's own upright size, before any shrinking, from both.
        QVERIFY(ours.file_width > 0 && ours.file_height > 0);
        QCOMPARE(ours.file_width, decoder.file_width);
        QCOMPARE(ours.file_height, decoder.file_height);
        const double difference = mean_difference(ours, decoder);
        QVERIFY2(difference <= tolerance, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
    }

    void failuresNameTheFile_data()
    {
        QTest::addColumn<QString>("file");
        QFile text(QString::fromStdString(path("text.jpg")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture at all");
        QFile empty(QString::fromStdString(path("empty.png")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        QTest::newRow("missing") << "missing.jpg";
        QTest::newRow("text named .jpg") << "text.jpg";
        QTest::newRow("empty") << "empty.png";
    }

    void failuresNameTheFile()
    {
        QFETCH(QString, file);
        const std::string name = path(file.toStdString());
        try {
            read_startup_picture({name, 0, 0});
            QFAIL("read an unreadable file");
        } catch (const PictureError& error) {
            QCOMPARE(error.path(), name);
            QVERIFY(!error.reason().empty());
            QVERIFY(std::string(error.what()).starts_with(name + ": "));
        }
    }

private:
    std::string path(const std::string& name) const
    {
        return (dir_.path() + QLatin1Char('/') + QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir dir_;
};

QTEST_MAIN(StartupPicturesTest)
#include "startup_pictures_test.moc"

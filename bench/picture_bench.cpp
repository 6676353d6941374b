// Time to make the standard alarm window's picture, which is paid each time the window opens.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include "state/settings.h"
#include "test_environment.h"
#include "themes/picture_files.h"
#include "ui/alarm/alarm_picture.h"

using namespace chimeron;

namespace {

// A JPEG of large dimensions that still keeps under the size limit, the worst the window draws.
QString LargestJpeg(const QTemporaryDir& dir) {
  const QString path = dir.path() + QStringLiteral("/large.jpg");
  QImage image(2400, 7650, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 2400, 7650);
  gradient.setColorAt(0, Qt::darkGreen);
  gradient.setColorAt(1, Qt::yellow);
  painter.fillRect(image.rect(), gradient);
  painter.end();
  QImageWriter writer(path, "JPG");
  writer.setQuality(80);
  writer.write(image);
  return path;
}

void BM_BuiltInPicture(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DrawBuiltInAlarmPicture(1));
}
BENCHMARK(BM_BuiltInPicture)->Unit(benchmark::kMillisecond);

void BM_ShippedThemePicture(benchmark::State& state) {
  TSettings settings;
  settings.Graphic = 1;
  settings.Theme = QStringLiteral(CHIMERON_DATA "/Themes/Meadow.CRTheme");
  for (auto _ : state) benchmark::DoNotOptimize(DrawAlarmPicture(settings, QStringLiteral(CHIMERON_DATA), 1));
}
BENCHMARK(BM_ShippedThemePicture)->Unit(benchmark::kMillisecond);

// The largest drawable JPEG, decoded straight to the window's area (as the window does) ...
void LargeJpegScaledDecode(benchmark::State& state, const QString& path) {
  state.counters["bytes"] = double(FileSizeOf(path));
  for (auto _ : state) benchmark::DoNotOptimize(LoadPictureFile(path, kAlarmPictureSize));
}

// ... and decoded whole, then stretched.
void LargeJpegFullDecode(benchmark::State& state, const QString& path) {
  for (auto _ : state)
    benchmark::DoNotOptimize(LoadPictureFile(path).scaled(kAlarmPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  test::IsolateTestEnvironment(home);
  QApplication app(argc, argv);
  const QTemporaryDir pictures;
  const QString large = LargestJpeg(pictures);
  benchmark::RegisterBenchmark("BM_LargeJpegScaledDecode", LargeJpegScaledDecode, large)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_LargeJpegFullDecode", LargeJpegFullDecode, large)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

// Writes the short video of the knock behind the locked door into assets/video/: the clip
// (DoorKnock.json), its pictures (DoorKnock/NN.svg, flat shapes in the game's palette) and its
// sound (DoorKnock.wav, 16-bit mono). The view closes in on the door at the end of the alley at
// night; three knocks sound and the knocker jumps with each, and the lamp above flickers. Every
// number is fixed, so every run writes the same bytes.
//
// Built with the project (tools/CMakeLists.txt); the output is committed and a test checks it
// is what this program makes now. By hand:
//   g++ -std=c++20 -O2 tools/make_door_video.cpp -o /tmp/make_door_video
//   /tmp/make_door_video assets/video

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "wav_file.h"

namespace {

constexpr int kFps = 8;
constexpr int kFrames = 24;  // 3 seconds
constexpr int kRate = 11025;  // knocks and wind need no more, and the file stays small
constexpr double kPi = 3.14159265358979323846;
// When the knocks fall, in seconds; the knocker is lifted for one picture after each.
constexpr double kKnocks[] = {1.0, 1.4, 1.8};

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

bool Knocked(int frame) {
  const double t = static_cast<double>(frame) / kFps;
  for (double k : kKnocks) {
    if (t >= k && t < k + 1.0 / kFps) return true;
  }
  return false;
}

// One picture, 1280x720. The camera closes in on the door: everything is drawn scaled about the
// door's middle, from 1 to 1.6 over the clip, eased.
std::string Picture(int frame) {
  const double f = static_cast<double>(frame) / (kFrames - 1);
  const double ease = f < 0.5 ? 4 * f * f * f : 1 - std::pow(-2 * f + 2, 3) / 2;
  const double zoom = 1 + 0.6 * ease;
  const double cx = 640, cy = 430;
  // The lamp flickers on two pictures, the same ones every run.
  const bool lampDim = frame == 5 || frame == 17;
  const bool lifted = Knocked(frame);
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280\" height=\"720\" viewBox=\"0 0 1280 720\">\n";
  s << "<rect width=\"1280\" height=\"720\" fill=\"#1B2631\"/>\n";
  s << "<g transform=\"translate(" << Num(cx) << " " << Num(cy) << ") scale(" << zoom << ") translate("
    << Num(-cx) << " " << Num(-cy) << ")\">\n";
  // The far skyline: a water tank and roofs, darker and bluer.
  s << "<path d=\"M0 300 L120 300 L120 250 L260 250 L260 290 L400 290 L400 230 L470 230 L470 290 L620 290 "
       "L620 260 L900 260 L900 240 L1010 240 L1010 280 L1280 280 L1280 720 L0 720 Z\" fill=\"#1F3B4D\"/>\n";
  s << "<rect x=\"1040\" y=\"180\" width=\"80\" height=\"50\" rx=\"8\" fill=\"#2E5266\"/>\n";
  s << "<rect x=\"1052\" y=\"230\" width=\"8\" height=\"50\" fill=\"#2E5266\"/>";
  s << "<rect x=\"1100\" y=\"230\" width=\"8\" height=\"50\" fill=\"#2E5266\"/>\n";
  // The alley's walls closing toward the door: warm brick on both sides.
  s << "<path d=\"M0 200 L470 300 L470 620 L0 720 Z\" fill=\"#E76F51\"/>\n";
  s << "<path d=\"M1280 200 L810 300 L810 620 L1280 720 Z\" fill=\"#E76F51\"/>\n";
  // Night falls on the brick: a blue shade, deeper on the right, away from the lamp.
  s << "<path d=\"M0 200 L470 300 L470 620 L0 720 Z\" fill=\"#1B2631\" opacity=\"0.35\"/>\n";
  s << "<path d=\"M1280 200 L810 300 L810 620 L1280 720 Z\" fill=\"#1B2631\" opacity=\"0.5\"/>\n";
  // A shop sign's board on the left wall and a balcony with laundry on the right.
  s << "<path d=\"M150 300 L360 330 L360 380 L150 360 Z\" fill=\"#F2C14E\" opacity=\"0.8\"/>\n";
  s << "<path d=\"M900 330 L1120 290 L1120 305 L900 343 Z\" fill=\"#9FB7C4\"/>\n";
  s << "<rect x=\"950\" y=\"338\" width=\"26\" height=\"34\" rx=\"4\" fill=\"#F7F1E3\" opacity=\"0.8\"/>\n";
  s << "<rect x=\"1010\" y=\"326\" width=\"30\" height=\"40\" rx=\"4\" fill=\"#F2A541\" opacity=\"0.8\"/>\n";
  // The end wall, the door and its frame.
  s << "<rect x=\"470\" y=\"300\" width=\"340\" height=\"320\" fill=\"#2E5266\"/>\n";
  s << "<rect x=\"545\" y=\"330\" width=\"190\" height=\"290\" rx=\"14\" fill=\"#1F3B4D\"/>\n";
  s << "<rect x=\"560\" y=\"345\" width=\"78\" height=\"275\" rx=\"8\" fill=\"#9FB7C4\" opacity=\"0.35\"/>\n";
  s << "<rect x=\"642\" y=\"345\" width=\"78\" height=\"275\" rx=\"8\" fill=\"#9FB7C4\" opacity=\"0.35\"/>\n";
  // The knocker: a ring hanging from a stud; lifted, it swings up off the door.
  s << "<circle cx=\"660\" cy=\"450\" r=\"5\" fill=\"#F2C14E\"/>\n";
  if (lifted) {
    s << "<ellipse cx=\"660\" cy=\"438\" rx=\"13\" ry=\"9\" fill=\"none\" stroke=\"#F2C14E\" stroke-width=\"3\"/>\n";
  } else {
    s << "<circle cx=\"660\" cy=\"466\" r=\"13\" fill=\"none\" stroke=\"#F2C14E\" stroke-width=\"3\"/>\n";
  }
  // The lamp above the door.
  s << "<rect x=\"628\" y=\"288\" width=\"24\" height=\"26\" rx=\"6\" fill=\"" << (lampDim ? "#9FB7C4" : "#F2A541")
    << "\"/>\n";
  // The water channel along the pavement and the step before the door.
  s << "<rect x=\"520\" y=\"620\" width=\"240\" height=\"16\" rx=\"4\" fill=\"#9FB7C4\" opacity=\"0.5\"/>\n";
  s << "<path d=\"M0 700 L470 600 L500 606 L40 720 Z\" fill=\"#2E5266\"/>\n";
  s << "</g>\n";
  // A soft vignette, so the eye goes to the door.
  s << "<rect width=\"1280\" height=\"60\" fill=\"#1B2631\" opacity=\"0.6\"/>\n";
  s << "<rect y=\"660\" width=\"1280\" height=\"60\" fill=\"#1B2631\" opacity=\"0.6\"/>\n";
  s << "</svg>\n";
  return s.str();
}

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Night in the alley (a low hum of the city and a little wind) and three knocks on wood.
std::vector<double> Sound() {
  const size_t n = static_cast<size_t>(kFrames) * kRate / kFps;
  std::vector<double> b(n, 0.0);
  Noise noise(11);
  double wind = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    wind += 0.01 * (noise.Next() - wind);
    b[i] = 0.05 * std::sin(2 * kPi * 55 * t) + 0.6 * wind;
  }
  for (double k : kKnocks) {
    const size_t start = static_cast<size_t>(k * kRate);
    for (size_t i = 0; start + i < n && i < kRate / 4; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double body = std::sin(2 * kPi * 180 * t) + 0.5 * std::sin(2 * kPi * 410 * t);
      b[start + i] += 0.8 * std::exp(-t * 38) * body * std::min(1.0, t / 0.001);
    }
  }
  double peak = 0;
  for (double v : b) peak = std::max(peak, std::abs(v));
  for (double& v : b) v *= 0.7 / peak;
  // Fades in and out, so the video neither starts nor ends on a click.
  const size_t fade = kRate / 20;
  for (size_t i = 0; i < fade; ++i) {
    b[i] *= static_cast<double>(i) / fade;
    b[n - 1 - i] *= static_cast<double>(i) / fade;
  }
  return b;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_door_video OUTPUT_FOLDER (assets/video)\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder / "DoorKnock", error);
  if (error) {
    std::cerr << "cannot make " << (folder / "DoorKnock") << ": " << error.message() << "\n";
    return 1;
  }
  std::string clip = "{\"fps\": " + std::to_string(kFps) + ", \"sound\": \"video/DoorKnock.wav\", \"frames\": [";
  for (int i = 0; i < kFrames; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.svg", i);
    if (!WriteText(folder / "DoorKnock" / name, Picture(i))) {
      std::cerr << "cannot write " << name << "\n";
      return 1;
    }
    clip += std::string(i ? ", " : "") + "\"video/DoorKnock/" + name + "\"";
  }
  clip += "]}\n";
  if (!WriteText(folder / "DoorKnock.json", clip) || !WriteWav(folder / "DoorKnock.wav", Sound(), kRate)) {
    std::cerr << "cannot write the clip or its sound\n";
    return 1;
  }
  return 0;
}

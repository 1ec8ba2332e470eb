/*
 * Measures the UI of the current frame and returns a message for each layout fault. CheckLayout
 * goes through the UI objects once in draw order, turning visible pictures and texts into elements
 * with a screen box and a layer, and testing each text against its own box on the way. Later
 * passes over that list test screen and panel bounds, then pairs for overlap, asking the
 * LayoutAllowance components up the tree what is let off. The list must stay in draw order, since
 * a pair's positions tell which one lies over the other.
 */
#include "platform/ui/layout_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_allowance.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_order.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

namespace platform {

namespace {

constexpr float kShown = 0.02f;       // alpha below which a thing counts as faded out
constexpr float kBackdrop = 0.9f;     // share of the screen's width and height a backdrop covers
// Multiplied by the canvas scale before use: on a picture 1080 pixels high the scale is 1.5, so
// boxes may be off by 3 pixels.
constexpr float kSlackUnits = 2;      // canvas units a box may be off by (rounding, anti-aliasing)

// An object with both a picture and a text gives two elements, the picture first.
struct Element {
  const Object* object;
  bool text;
  Rect box;  // screen box: top-left corner and size
  int layer;
};

bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// A gap between the boxes makes w or h negative. Both must exceed the slack: boxes 100 wide at x 0
// and x 98 share 2 units, which a slack of 2 still forgives.
bool Overlap(const Rect& a, const Rect& b, float slack) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > slack && h > slack;
}

// The allowances on an object and above it.
std::vector<const LayoutAllowance*> AllowancesOf(const Object& object) {
  std::vector<const LayoutAllowance*> out;
  // Starts at the object itself, so a mark covers its own object as well as everything below it.
  for (const Object* o = &object; o; o = o->parent()) {
    if (const auto* a = o->GetComponent<LayoutAllowance>(); a && a->enabled()) out.push_back(a);
  }
  return out;
}

bool MayLeavePanel(const Object& object) {
  for (const LayoutAllowance* a : AllowancesOf(object)) {
    if (a->leavesPanel) return true;
  }
  return false;
}

bool MayOverlap(const Object& a, const Object& b) {
  // Asked in both directions, because an allowance on either element is enough to let the pair
  // off.
  const auto lets = [](const Object& one, const Object& other) {
    for (const LayoutAllowance* allowance : AllowancesOf(one)) {
      if (allowance->overlapsAnything) return true;
      for (const ObjectRef& ref : allowance->overlaps) {
        const Object* branch = ref.Get();
        // A reference that resolves to nothing is skipped; one that resolves stands for its object
        // and the whole branch below.
        if (branch && (branch == &other || other.IsDescendantOf(*branch))) return true;
      }
    }
    return false;
  };
  return lets(a, b) || lets(b, a);
}

// Whether the nearest picture above `e` (its panel, in the same layer) overlaps `other` too.
bool PanelAlsoOverlaps(const std::vector<Element>& elements, const Element& e, const Element& other, float slack) {
  for (const Object* up = e.object->parent(); up; up = up->parent()) {
    for (const Element& p : elements) {
      if (p.object != up || p.text || p.layer != e.layer) continue;
      // The nearest picture settles the answer, even when it is no. A panel that is `other`, or
      // holds it, does not count: the pair loop skips such relatives, so the fault would otherwise
      // go untold.
      return p.object != other.object && !other.object->IsDescendantOf(*p.object) && Overlap(p.box, other.box, slack);
    }
  }
  return false;
}

std::string Shape(const Rect& r) {
  // Messages give canvas units, so 300 pixels at scale 1.5 print as 200; y still counts down from
  // the top of the screen.
  const float scale = CanvasSpace::Scale();
  const auto n = [&](float v) { return std::to_string(static_cast<int>(std::lround(v / scale))); };
  return "[" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + " x " + n(r.height) + "]";
}

std::string Name(const Element& e) { return e.object->Path() + (e.text ? " (text)" : " (picture)"); }

void CheckWorldCovered(const World& world, std::vector<std::string>& faults) {
  const Camera* camera = Camera::Main(world);
  if (!camera || !camera->activeAndEnabled()) return;
  std::vector<Rect> covers;
  for (const SpriteRenderer* sprite : SpritesInDrawOrder(world)) {
    Rect bounds;
    // A sprite covers its whole bounding box here, including any transparent parts of its picture.
    if (sprite->color.a > kShown && sprite->GetWorldBounds(bounds)) covers.push_back(bounds);
  }
  const Rect view = camera->WorldView();
  // A grid of points across the view, its outer ones just inside the edges.
  constexpr int kColumns = 33, kRows = 9;
  std::vector<std::string> bare;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      // Samples run from 0.5% to 99.5% of the view: column 0 gives 0.005, column 16 gives 0.5 and
      // column 32 gives 0.995.
      const Vec2 p{view.x + view.width * (0.005f + 0.99f * static_cast<float>(c) / (kColumns - 1)),
                   view.y + view.height * (0.005f + 0.99f * static_cast<float>(r) / (kRows - 1))};
      const bool covered = std::any_of(covers.begin(), covers.end(), [&](const Rect& b) { return b.Contains(p); });
      if (covered) continue;
      const float across = static_cast<float>(c) / (kColumns - 1);
      // Columns 0 to 7 are left, 8 to 24 middle and 25 to 32 right; each side is named once
      // however many points are bare.
      const std::string where = across < 0.25f ? "left" : across > 0.75f ? "right" : "middle";
      if (std::find(bare.begin(), bare.end(), where) == bare.end()) bare.push_back(where);
    }
  }
  for (const std::string& where : bare) {
    faults.push_back("the camera " + camera->object().Path() + " shows bare background at the " + where +
                     " of its view (no sprite there)");
  }
}

}  // namespace

std::vector<std::string> CheckLayout(const World& world, TextMetrics& metrics) {
  std::vector<std::string> faults;
  const float slack = kSlackUnits * CanvasSpace::Scale();
  const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  std::vector<Element> elements;
  int layer = 0;
  for (const Object* object : UiDrawOrder(world)) {
    if (!object->activeInHierarchy()) continue;
    const float alpha = GroupEffectOn(*object).alpha;
    if (alpha <= kShown) continue;
    const Rect box = object->GetComponent<UiRect>()->ScreenRect();
    if (box.width <= 0 || box.height <= 0) continue;
    const auto* image = object->GetComponent<Image>();
    // The picture's alpha and its groups' multiply: 0.1 under a group at 0.1 makes 0.01, which
    // counts as faded out. A fill amount of 0 gives an empty polygon and hides it too.
    if (image && image->enabled() && image->color.a * alpha > kShown && !image->FillPolygon().empty()) {
      if (box.width >= screen.width * kBackdrop && box.height >= screen.height * kBackdrop) {
        // The backdrop itself is not recorded, so it is never a panel or a partner in an overlap.
        // A text on the same object already belongs to the new layer.
        ++layer;
      } else {
        elements.push_back({object, false, box, layer});
      }
    }
    const auto* text = object->GetComponent<Text>();
    if (!text || !text->enabled() || text->text.empty() || text->color.a * alpha <= kShown) continue;
    const TextBlock block = LayOutText(*text, box, metrics);
    if (block.lines.empty()) continue;
    // From here on a text is judged by the ink of its laid-out lines, not by its UiRect, so an
    // oversized but mostly empty box causes no overlap.
    const Element e{object, true, block.ink, layer};
    const bool wraps = text->horizontalOverflow == TextOverflow::Wrap;
    if (wraps && block.ink.width > box.width + slack) {
      faults.push_back(Name(e) + " is wider than its box: " + Shape(block.ink) + " in " + Shape(box));
    }
    if (block.ink.height > box.height + slack) {
      faults.push_back(Name(e) + " is taller than its box (" + std::to_string(block.lines.size()) +
                       " lines): " + Shape(block.ink) + " in " + Shape(box));
    }
    elements.push_back(e);
  }

  // Panels: the nearest picture above a text.
  for (const Element& e : elements) {
    // Lets the element off both the screen test and the panel test.
    if (MayLeavePanel(*e.object)) continue;
    if (!Inside(e.box, screen, slack)) faults.push_back(Name(e) + " runs off the screen: " + Shape(e.box));
    if (!e.text) continue;
    for (const Object* up = e.object->parent(); up; up = up->parent()) {
      const auto panel = std::find_if(elements.begin(), elements.end(),
                                      [&](const Element& p) { return p.object == up && !p.text; });
      // An ancestor without a recorded picture, such as a backdrop or a faded image, is no panel;
      // the search goes on further up.
      if (panel == elements.end()) continue;
      if (!Inside(e.box, panel->box, slack)) {
        faults.push_back(Name(e) + " runs out of its panel " + up->Path() + ": " + Shape(e.box) + " in " +
                         Shape(panel->box));
      }
      break;
    }
  }

  for (size_t i = 0; i < elements.size(); ++i) {
    // Starting at i + 1 visits each pair once, with the later drawn element always as `over`.
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const Element& under = elements[i];
      const Element& over = elements[j];
      if (under.layer != over.layer || under.object == over.object) continue;
      if (over.object->IsDescendantOf(*under.object) || under.object->IsDescendantOf(*over.object)) continue;
      // The exemption works one way: a small label drawn on a board passes, while a board drawn
      // later over the label is reported.
      if (!Overlap(under.box, over.box, slack) || Inside(over.box, under.box, slack)) continue;
      if (MayOverlap(*under.object, *over.object)) continue;
      // Told once, for the outermost pair: a panel lying over a label says it for its parts.
      if (PanelAlsoOverlaps(elements, over, under, slack) || PanelAlsoOverlaps(elements, under, over, slack)) continue;
      faults.push_back(Name(over) + " lies over " + Name(under) + ": " + Shape(over.box) + " on " + Shape(under.box));
    }
  }

  // The layer is still 0 only when no visible picture counted as a backdrop, so the world can show
  // through.
  if (layer == 0) CheckWorldCovered(world, faults);
  return faults;
}

}  // namespace platform

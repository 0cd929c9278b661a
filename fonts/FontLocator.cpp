#include "fonts/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace slide_rule {
namespace {

constexpr const char* kFamily = "IPAPGothic";
constexpr const char* kPackage = "fonts-ipafont-gothic";

// Characters that a usable face must have: the kanji and kana of the captions,
// the squared litre sign and the katakana middle dot.
constexpr FcChar32 kRequired[] = {0x71C3, 0x8CBB, 0x8DDD, 0x96E2, 0x3351, 0x30FB,
                                  0x4ED5, 0x69D8, 0x30D3, 0x0030, 0x0041};

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

FontFile Locate() {
  if (!FcInit()) throw FontNotFound("Fontconfig could not be initialised");

  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(kFamily)));
  if (!pattern) throw FontNotFound("Fontconfig could not parse the font name");
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  const std::string missing =
      std::string("The Japanese font ") + kFamily + " was not found; install the package " + kPackage + ".";
  if (!match) throw FontNotFound(missing);

  // Fontconfig always returns its best match; make sure it is the face asked
  // for and that it really covers the sheet's characters.
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  FcCharSet* charset = nullptr;
  int index = 0;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch) {
    throw FontNotFound(missing);
  }
  std::string matchedFamily;
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(kFamily)) == 0)
      matchedFamily = reinterpret_cast<const char*>(family);
  }
  if (matchedFamily.empty()) throw FontNotFound(missing);
  for (FcChar32 c : kRequired) {
    if (!FcCharSetHasChar(charset, c)) throw FontNotFound(missing);
  }
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(file), index, matchedFamily};
}

}  // namespace

const FontFile& SheetFont() {
  static std::once_flag once;
  static FontFile font;
  std::call_once(once, [] { font = Locate(); });
  return font;
}

}  // namespace slide_rule

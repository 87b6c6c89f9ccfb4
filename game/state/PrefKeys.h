// Every key the game keeps in the stored settings, spelled once. Numbered families are a
// prefix plus 1-based decimal numbers, built with Key(): Key(kPaintStatusPrefix, 3, 5) is
// "paintStatus3_5". Absent int keys read as 0 unless a default is named here.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// Game types, as stored under kGameType.
inline constexpr int kGameTypeRally = 1;
inline constexpr int kGameTypeKnockOut = 2;
inline constexpr int kGameTypeCopPursuit = 3;
inline constexpr int kGameTypeSmashAndCrash = 4;

// Current choice, passed from screen to screen.
inline constexpr char kGameType[] = "gameType";
inline constexpr char kSelectedLevel[] = "selectedLevel";
inline constexpr char kLastLevelPlayedPrefix[] = "LastLevelPlayed_GT_";  // + game type
inline constexpr char kSelectedCar[] = "selectedCar";

// Level progress, per game type: rank key + level and final-score key + level.
inline constexpr char kLevelRankPrefix[] = "LevelRank";
inline constexpr char kCheckpointLevelRankPrefix[] = "CheckpointLevelRank";
inline constexpr char kHPLevelRankPrefix[] = "HPLevelRank";
inline constexpr char kSCLevelRankPrefix[] = "SCLevelRank";
inline constexpr char kFinalScorePrefix[] = "finalScore";
inline constexpr char kCheckpointFinalScorePrefix[] = "checkpointFinalScore";
inline constexpr char kHpFinalScorePrefix[] = "hpFinalScore";
inline constexpr char kScFinalScorePrefix[] = "scFinalScore";
// Rank key values; 1, 2 and 3 are the best finishing position reached.
inline constexpr int kRankLocked = 0;
inline constexpr int kRankUnlocked = -1;

inline constexpr char kMaximumScorePrefix[] = "maximumScore";  // + level, shared by game types
inline constexpr char kFreshLevelUnlocked[] = "freshLevelUnlocked";

inline constexpr char kTotalCoins[] = "totalCoins";

// Garage, + car (and + "_" + paint or tyre).
inline constexpr char kVehicleStatusPrefix[] = "vehicleStatus";
inline constexpr char kSpeedPercentPrefix[] = "speedPercent";
inline constexpr char kHandlingPercentPrefix[] = "handlingPercent";
inline constexpr char kBrakePercentPrefix[] = "brakePercent";
inline constexpr char kSelectedColourPrefix[] = "selectedColour";
inline constexpr char kSelectedTyrePrefix[] = "selectedTyre";
inline constexpr int kSelectedColourDefault = 1;
inline constexpr int kSelectedTyreDefault = 1;
inline constexpr char kPaintStatusPrefix[] = "paintStatus";
inline constexpr char kTyreStatusPrefix[] = "tyreStatus";
inline constexpr char kFirstTimeFlag[] = "firstTimeFlag";
inline constexpr int kFirstTimeFlagBeforeSetUp = 1;  // also the reader's default
inline constexpr int kFirstTimeFlagAfterSetUp = 2;
inline constexpr char kThemeStatusPrefix[] = "themeStatus_";  // + 1..4

// Player settings.
inline constexpr char kControlsType[] = "ControlsType";
inline constexpr int kControlsTilt = 1;
inline constexpr int kControlsTouch = 2;
inline constexpr char kOption4[] = "option4";
inline constexpr int kOption4Silent = 2;

// Options panel (game/state/PlayerSettings.h reads them; docs/settings.md lists them). Ints,
// with the default used while the key is absent.
inline constexpr char kMusicVolume[] = "MusicVolume";  // percent 0..100
inline constexpr int kMusicVolumeDefault = 100;
inline constexpr char kEffectsVolume[] = "EffectsVolume";  // percent 0..100
inline constexpr int kEffectsVolumeDefault = 100;
inline constexpr char kTiltSensitivity[] = "TiltSensitivity";  // percent 50..200
inline constexpr int kTiltSensitivityDefault = 100;
// The sideways tilt taken as level by "calibrate", in thousandths of g.
inline constexpr char kTiltNeutralX[] = "TiltNeutralX";
inline constexpr int kTiltNeutralXDefault = 0;
inline constexpr char kFrameCap[] = "FrameCap";  // frames per second: 30 or 60
inline constexpr int kFrameCapDefault = 60;
inline constexpr char kFullScreen[] = "FullScreen";  // 1 full screen, 0 a window (desktop)
inline constexpr int kFullScreenDefault = 0;
inline constexpr char kColourSymbols[] = "ColourSymbols";  // 1 shapes beside the colours, 0 off
inline constexpr int kColourSymbolsDefault = 1;

// Promotion client. The first two are ints, the last two strings.
inline constexpr char kIsNewAppIDRegistered[] = "IsNewAppIDRegistered";
inline constexpr char kIsDeviceRegistered[] = "IsDeviceRegistered";
inline constexpr char kAppIDPlayerPrefs[] = "AppIDPlayerPrefs";
// The store address of the game last picked for promotion (the tile's savedURLPlayerPref).
inline constexpr char kSavedURLPlayerPref[] = "SavedPromoStoreURL";

// One of the four game types, the ones with stored progress.
inline bool IsGameType(int gameType) {
  return gameType >= kGameTypeRally && gameType <= kGameTypeSmashAndCrash;
}

namespace pref_keys_detail {

inline void CheckGameType(int gameType) {
  if (!IsGameType(gameType)) {
    throw std::out_of_range("no stored key family for game type " + std::to_string(gameType) +
                            " (game types are 1..4)");
  }
}

}  // namespace pref_keys_detail

// The rank key prefix of a game type 1..4; throws std::out_of_range for any other.
inline const char* RankKeyPrefix(int gameType) {
  pref_keys_detail::CheckGameType(gameType);
  static constexpr const char* kPrefixes[] = {kLevelRankPrefix, kCheckpointLevelRankPrefix,
                                              kHPLevelRankPrefix, kSCLevelRankPrefix};
  return kPrefixes[gameType - 1];
}

// The final-score key prefix of a game type 1..4; throws std::out_of_range for any other.
inline const char* FinalScoreKeyPrefix(int gameType) {
  pref_keys_detail::CheckGameType(gameType);
  static constexpr const char* kPrefixes[] = {kFinalScorePrefix, kCheckpointFinalScorePrefix,
                                              kHpFinalScorePrefix, kScFinalScorePrefix};
  return kPrefixes[gameType - 1];
}

// prefix + n in decimal.
inline std::string Key(std::string_view prefix, int n) {
  std::string key(prefix);
  key += std::to_string(n);
  return key;
}

// prefix + n + "_" + m.
inline std::string Key(std::string_view prefix, int n, int m) {
  std::string key = Key(prefix, n);
  key += '_';
  key += std::to_string(m);
  return key;
}

inline std::string RankKey(int gameType, int level) {
  return Key(RankKeyPrefix(gameType), level);
}
inline std::string FinalScoreKey(int gameType, int level) {
  return Key(FinalScoreKeyPrefix(gameType), level);
}

}  // namespace game

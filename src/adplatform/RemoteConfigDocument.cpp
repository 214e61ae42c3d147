// The configuration document built into the game: the defaults in force until a fetched document
// replaces them, and the example block an operator starts from.
#include "adplatform/RemoteConfig.h"

namespace Kestrel {

// Returns a literal with static storage, so the pointer stays valid for the whole run and must not
// be freed. The strings use single quotes, which strict JSON rejects, so the parser has to accept
// them.
const char* RemoteConfig::BuiltInDocumentText() {
    // The raw literal ends at the first closing parenthesis followed by a double quote, so the
    // text must not contain that pair. ADMode and ADModeMaiLiang name a block by its key, here
    // ADMode_Demo, so renaming a block means changing these values too.
    return R"({
  '!!广告回传配置': 'TrackVideoCount: 激励视频请求次数达到该值时向UC回传',
  'TrackVideoCount': '3',
  '!!达标玩家回传数量': 'TrackPlayerCount: 达标玩家数量是该值的整数倍时回传, 取自所选广告块',
  'TrackPlayerCount': '4',
  '!!配置策略': 'home, interstitial, func_open, func_close 为广告场景, 值为策略',
  '!!配置说明': '策略为逗号分隔的步骤: rewardedAd, customAd, interstitialAd, box; 其他文字为说明',
  '!!审核版本号': 'Check_version: 审核中的版本使用 ADMode_Check',
  'Check_version': '',
  'ADMode_Check': {},
  '!!测试版本号': 'Test_version: 测试版本使用 ADMode_Test',
  'Test_version': '',
  'ADMode_Test': {},
  '!!配置限制最大版本号': 'Max_version',
  'Max_version': '99.99.99',
  '!!自然量玩家策略': 'ADMode: 自然量玩家使用的广告块名',
  'ADMode': 'ADMode_Demo',
  '!!买量玩家策略': 'ADModeMaiLiang: 启动参数 query 含 mailiang 的玩家使用的广告块名',
  'ADModeMaiLiang': 'ADMode_Demo',
  'ADMode_Normal': {},
  'ADMode_Demo': {
    '!!配置说明': '每个键为一个广告场景, 值为策略',
    '!!配置格式:': '场景: 步骤,步骤,说明',
    'home': 'customAd,rewardedAd,启动进入游戏广告',
    'interstitial': 'customAd,原项目自带原生广告',
    'func_open': 'customAd,界面开启广告',
    'func_close': 'customAd,界面关闭广告',
    '!!定时广告': 'Interval: [[秒数, 策略], ...]',
    'Interval': [[30, 'customAd,30秒定时广告'], [60, 'customAd,60秒定时广告']],
    '!!点击次数广告': 'Click: [[次数, 策略], ...]',
    'Click': [[5, 'customAd,点击5次广告'], [6, 'customAd,点击6次广告']]
  }
})";
}

}  // namespace Kestrel

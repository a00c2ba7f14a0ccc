#!/usr/bin/env python3
# Writes the start-up scene (content/scenes/Preload.scene.json): the managers, and the
# interface canvas with its six windows, the HUD and the block screen. The layout is in
# canvas units of a 1280 x 720 reference; anchors keep every piece at its screen edge or
# centre at other sizes. Run: python3 content/layout/PreloadLayout.py content/scenes/Preload.scene.json
import json

objs = []
_next = [1000]
def nid():
    _next[0] += 1
    return _next[0]

class O:
    def __init__(self, name, rect=None, comps=None, active=True, children=None):
        self.id = nid(); self.name = name; self.rect = rect; self.comps = comps or []
        self.active = active; self.children = children or []
    def add(self, *kids):
        self.children.extend(kids); return self
    def comp(self, c):
        c.setdefault("id", nid()); self.comps.append(c); return c["id"]
    def json(self):
        j = {"id": self.id, "name": self.name}
        if not self.active: j["active"] = False
        comps = []
        if self.rect is not None: comps.append(dict(type="UiRect", **self.rect))
        comps.extend(self.comps)
        if comps: j["components"] = comps
        if self.children: j["children"] = [c.json() for c in self.children]
        return j

def R(amin, amax=None, pivot=None, pos=(0,0), size=(100,100)):
    amax = amax or amin
    pivot = pivot or amin
    return {"anchorLow": list(amin), "anchorHigh": list(amax), "pivot": list(pivot),
            "anchorOffset": list(pos), "sizeOffset": list(size)}
FULL = R((0,0),(1,1),(0.5,0.5),(0,0),(0,0))
def Img(sprite="white", color=(1,1,1,1), fill=None, hit=True):
    c = {"type": "Image", "sprite": sprite, "color": list(color), "hitTestable": hit}
    if fill is not None: c["imageType"] = 3; c["fillFraction"] = fill
    elif sprite == "ui_panel": c["imageType"] = 1  # nine slices: the corners keep their size
    return c
def Txt(text, size=20, align=4, color=(1,1,1,1)):
    return {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": list(color)}

WHITE=(1,1,1,1)
PANEL=(0.08,0.1,0.08,0.72)
ACCENT=(0.968,0.593,0.257,1)

# ---------- windows ----------
window_texts = {}   # index -> Text component id
def wtext(index, name, rect, size=20, align=4, color=WHITE):
    o = O(name, rect)
    cid = o.comp(Txt("windowTexts[%d]" % index, size, align, color))
    window_texts[index] = cid
    return o

def label(name, rect, text, size=20, align=4, color=WHITE):
    o = O(name, rect); cid = o.comp(Txt(text, size, align, color)); o.text_id = cid; return o

def keyhint(key):
    # The key that works the control, in the button's lower right corner.
    return label("Key", R((1,0),(1,0),(1,0),(-2,2),(60,18)), "[%s]" % key, 13, 8, (1,1,0.8,0.9))

def button(name, rect, sprite, target, action, value=0, key=None, keylabel=None, color=(1,1,1,1),
           back="ui_round", backColor=(0.12,0.16,0.12,0.8), held=False, iconInset=0.18, active=True):
    o = O(name, rect, active=active)
    o.img_id = o.comp(Img(back, backColor))
    o.button_id = o.comp({"type": "PointerRelay"} if held else {"type": "Button"})
    if held:
        o.comp({"type": "Button"})
    a = {"type": "UiAction", "target": target, "action": action, "value": value, "held": held}
    if key: a["key"] = key
    o.comp(a)
    if sprite:
        icon = O("Icon", R((iconInset,iconInset),(1-iconInset,1-iconInset),(0.5,0.5),(0,0),(0,0)))
        o.icon_id = icon.comp(Img(sprite, color, hit=False))
        o.add(icon)
    if keylabel or key:
        o.add(keyhint(keylabel or key))
    return o

def bar(name, rect, icon, color, under=True, border=True):
    o = O(name, rect)
    o.comp(Img("ui_bar", (0.05,0.05,0.05,0.75)))
    ic = O("Icon", R((0,0.5),(0,0.5),(1,0.5),(-6,0),(30,30))); ic.comp(Img(icon, WHITE, hit=False))
    o.add(ic)
    if under:
        u = O("Underlay", FULL); o.under_id = u.comp(Img("ui_bar", (1,1,1,0.55), fill=1, hit=False)); o.under_obj = u; o.add(u)
    f = O("Fill", FULL); o.fill_id = f.comp(Img("ui_bar", color, fill=1, hit=False)); o.add(f)
    if border:
        b = O("Border", R((0,0),(1,1),(0.5,0.5),(0,0),(8,8)))
        b.comp(Img("ui_bar_border", (1,0.15,0.1,0), hit=False))
        b.anim_id = b.comp({"type": "MotionClipPlayer", "clips": [
            {"name": "alarm", "length": 0.8, "ending": 1, "curves": [
                {"path": "", "component": "Image", "property": "color.a",
                 "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.4, "value": 1}, {"time": 0.8, "value": 0}]}}]}]})
        o.border = b; o.add(b)
    return o

# Window component ids (the components live on the window objects).
ID_MENU, ID_GAME, ID_STORE, ID_LOADING, ID_QUEST, ID_SETTINGS = [nid() for _ in range(6)]
ID_ACHIEVEMENTS, ID_LEADERBOARDS = nid(), nid()

def tbutton(name, rect, text, target, action, value=0, size=16, backColor=(0.2,0.27,0.2,0.95)):
    # A button with a word on it (the developer panels, the page arrows).
    b = button(name, rect, None, target, action, value=value, back="ui_panel", backColor=backColor)
    b.add(label("Text", FULL, text, size, 4))
    return b

# ---------- HUD ----------
hud = O("WindowGame", FULL, active=False)
game = {"type": "WindowGame", "id": ID_GAME}
hud.comps.append(game)

stats = O("Stats", R((0,1),(0,1),(0,1),(16,-16),(300,190)))
stats.comp(Img("ui_panel", (0.06,0.09,0.06,0.55), hit=False))
hb = bar("HealthBar", R((0,1),(0,1),(0,1),(52,-14),(230,20)), "icon_health", (0.86,0.18,0.16,1))
gb = bar("HungryBar", R((0,1),(0,1),(0,1),(52,-46),(230,20)), "icon_hunger", (0.93,0.6,0.16,1))
sb = bar("SleepBar", R((0,1),(0,1),(0,1),(52,-78),(230,20)), "icon_energy", (0.3,0.55,0.95,1), under=False)
fb = bar("FreezeBar", R((0,1),(0,1),(0,1),(52,-110),(230,20)), "icon_freeze", (0.55,0.9,1,1), under=False)
fb.active = False
eb = bar("ExpBar", R((0,1),(0,1),(0,1),(52,-150),(230,14)), "icon_exp", (0.75,0.9,0.25,1), border=False)
lvl = O("Level", R((0,1),(0,1),(0.5,0.5),(26,-157),(34,34))); lvl.comp(Img("ui_round", (0.2,0.3,0.1,1), hit=False))
lvlText = label("LevelText", FULL, "1", 18, 4)
lvl.add(lvlText)
stats.add(hb, gb, sb, fb, eb, lvl)
game.update({"healthBar": hb.fill_id, "healthBarAnim": hb.under_id, "healthBorderAnim": hb.border.anim_id,
             "hungryBar": gb.fill_id, "hungryBarAnim": gb.under_id, "hungryBorderAnim": gb.border.anim_id,
             "sleepBar": sb.fill_id, "sleepBorderAnim": sb.border.anim_id,
             "expBarUI": {"MainBarObject": eb.id, "mainFillImage": eb.fill_id, "animFillImage": eb.under_id},
             "freezeBar": {"MainBarObject": fb.id, "mainFillImage": fb.fill_id, "alarmAnimation": fb.border.anim_id, "alarmValue": 900},
             "levelText": lvlText.text_id})

# child bar outside + need icon
cbo = bar("ChildBarOutside", R((0,1),(0,1),(0,1),(68,-222),(214,16)), "icon_child", (1,0.75,0.85,1), under=True, border=False)
cbo.active = False
needIcon = O("ChildNeedIcon", R((0,1),(0,1),(0,1),(20,-212),(36,36)), active=False)
needIcon_id = needIcon.comp(Img("icon_feed_child", WHITE, hit=False))
game.update({"childBarOutside": {"MainBarObject": cbo.id, "mainFillImage": cbo.fill_id, "animFillImage": cbo.under_id},
             "childIconImage": needIcon_id,
             "childNeedSprites": ["icon_acorn", "icon_berry", "icon_mushroom", "icon_sleep", "icon_child_call", "icon_health", "icon_hunger", "icon_drink"]})

# quest panel (top centre)
quest = O("QuestPanel", R((0.5,1),(0.5,1),(0.5,1),(0,-12),(430,74)))
quest.comp(Img("ui_panel", PANEL, hit=False))
qName = label("QuestName", R((0,1),(1,1),(0.5,1),(0,-6),(-120,30)), "", 22, 4)
qProg = label("QuestProgress", R((0,0),(1,0),(0.5,0),(-40,8),(-200,26)), "", 20, 4, (1,1,0.75,1))
qRew = label("QuestReward", R((1,0),(1,0),(1,0),(-66,8),(80,26)), "", 20, 5, (1,0.85,0.3,1))
qHelp = button("QuestHelpButton", R((0,0.5),(0,0.5),(0,0.5),(8,0),(52,52)), "icon_quest_help", ID_GAME, "QuestHelpOpen", key="QuestHelp", keylabel="H")
qHelp.comp({"type": "MotionClipPlayer", "clips": [{"name": "attention", "length": 1.0, "ending": 1, "curves": [
    {"path": "Icon", "component": "Image", "property": "color.g", "curve": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.6}, {"time": 1, "value": 1}]}}]}]})
qHelpAnim = qHelp.comps[-1]["id"]
qCancel = button("QuestCancelButton", R((1,0.5),(1,0.5),(1,0.5),(-8,0),(44,44)), "icon_cancel", ID_GAME, "QuestCancelButton", key="QuestCancel", keylabel="Del")
quest.add(qName, qProg, qRew, qHelp, qCancel)
game.update({"questName": qName.text_id, "questProgress": qProg.text_id, "questReward": qRew.text_id,
             "questHelpOpen": qHelp.button_id, "questHelpOpenAnimation": qHelpAnim})

# nest state of the current home
nest = O("HouseNestPanel", R((0.5,1),(0.5,1),(0.5,1),(0,-94),(170,36)), active=False)
nest.comp(Img("ui_panel", PANEL, hit=False))
nIcon = O("Icon", R((0,0.5),(0,0.5),(0,0.5),(6,0),(28,28))); nIcon.comp(Img("icon_sleep", WHITE, hit=False))
nText = label("HouseNestText", R((0,0),(1,1),(0.5,0.5),(16,0),(-36,0)), "", 20, 4)
nest.add(nIcon, nText)
game.update({"houseNestPanel": nest.id, "houseNestText": nText.text_id})

# menu button top right
menuBtn = button("MenuButton", R((1,1),(1,1),(1,1),(-16,-16),(60,60)), "icon_menu", ID_GAME, "MenuButton", key="Cancel", keylabel="Esc")

# enemy bar (top centre, below quest)
enemy = O("EnemyHealth", R((0.5,1),(0.5,1),(0.5,1),(0,-140),(300,46)), active=False)
enemyName = label("EnemyName", R((0,1),(1,1),(0.5,1),(0,0),(0,22)), "", 18, 4, (1,0.85,0.8,1))
enemyBar = bar("EnemyBar", R((0,0),(1,0),(0.5,0),(0,2),(0,16)), "icon_attack", (0.85,0.1,0.1,1), border=False)
enemy.add(enemyName, enemyBar)
game.update({"enemyHealthBar": enemyBar.fill_id, "enemyHealthBarAnim": enemyBar.under_id})

# action progress (eating, drinking, digging)
act = O("ActionProgress", R((0.5,0),(0.5,0),(0.5,0),(0,170),(280,50)), active=False)
act.comp(Img("ui_panel", PANEL, hit=False))
actText = label("ActionProgressText", R((0,1),(1,1),(0.5,1),(0,-2),(0,24)), "", 18, 4)
actBar = O("ActionProgressBar", R((0,0),(1,0),(0.5,0),(0,6),(-20,14)))
actBar_id = actBar.comp(Img("ui_bar", (0.5,0.85,0.35,1), fill=0, hit=False))
act.add(actText, actBar)
game.update({"actionProgressBar": actBar_id, "actionProgressText": actText.text_id, "actionProgressObj": act.id})

# controls bottom right
ctrl = O("Controls", R((1,0),(1,0),(1,0),(-16,16),(420,300)))
attack = button("AttackButton", R((1,0),(1,0),(1,0),(0,0),(130,130)), "icon_attack", ID_GAME, "AttackButton", key="Attack", keylabel="F", backColor=(0.35,0.1,0.08,0.85))
attackHeld = {"type": "UiAction", "target": ID_GAME, "action": "AttackPressed", "held": True, "value": 0, "key": "Attack"}
jump = button("JumpButton", R((1,0),(1,0),(1,0),(-150,0),(96,96)), "icon_jump", ID_GAME, "JumpButton", keylabel="Space")
# In the air the same button (and Space) opens the wings.
jump.comp({"type": "UiAction", "target": ID_GAME, "action": "WingsButton", "key": "Jump"})
pick = button("PickButton", R((1,0),(1,0),(1,0),(-14,150),(90,90)), "icon_pick", ID_GAME, "PickButton", key="Pick", keylabel="E")
eat = button("EatButton", R((1,0),(1,0),(1,0),(-140,132),(84,84)), "icon_eat", ID_GAME, "EatButton", key="Eat", keylabel="Q")
special = button("SpecialButton", R((1,0),(1,0),(1,0),(-250,40),(104,104)), "icon_enter_home", ID_GAME, "SpecialButton", key="Special", keylabel="R", backColor=(0.45,0.3,0.08,0.9), active=False)
ctrl.add(attack, jump, pick, eat, special)
game.update({"curSpecialImage": special.icon_id,
             "specialImages": ["icon_enter_home", "icon_exit_home", "icon_sleep", "icon_family", "icon_drink", "icon_child", "icon_feed_child", "icon_dig"],
             "pickSprites": ["icon_pick", "icon_drop"]})

# child controls, left of the action cluster
child = O("ChildControls", R((1,0),(1,0),(1,0),(-450,16),(300,70)))
cCall = button("ChildCallButton", R((0,0),(0,0),(0,0),(0,0),(64,64)), "icon_child_call", ID_GAME, "ChildCallButton", key="ChildCall", keylabel="C", active=False)
cUncall = button("ChildUncallButton", R((0,0),(0,0),(0,0),(72,0),(64,64)), "icon_child_uncall", ID_GAME, "ChildUncallButton", key="ChildUncall", keylabel="V", active=False)
cEat = button("ChildEatButton", R((0,0),(0,0),(0,0),(144,0),(64,64)), "icon_child_eat", ID_GAME, "ChildEatButton", key="ChildEat", keylabel="X", active=False)
cSpec = button("ChildSpecialButton", R((0,0),(0,0),(0,0),(216,0),(64,64)), "icon_child_drink", ID_GAME, "ChildSpecialButton", key="ChildSpecial", keylabel="Z", active=False)
child.add(cCall, cUncall, cEat, cSpec)
game.update({"childCallButton": cCall.button_id, "childUncallButton": cUncall.button_id, "childEatButton": cEat.button_id,
             "curChildSpecialImage": cSpec.icon_id, "childSpecialImages": ["icon_child_eat", "icon_child_drink"]})

# joystick bottom left (touch only)
stick = O("Joystick", R((0,0),(0,0),(0.5,0.5),(130,130),(200,200)), active=False)
stick.comp(Img("ui_ring", (1,1,1,0.5)))
stick.comp({"type": "PointerRelay"})
knob = O("Knob", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,0),(84,84)))
knob.comp(Img("ui_round", (1,1,1,0.75), hit=False))
stick.add(knob)
stick.comp({"type": "JoystickScript", "PointerTransform": knob.id})
touchSwitch = {"type": "TouchControls", "touchOnly": [stick.id]}

# home direction and mate icons
homeIcon = O("HomeIcon", R((0,0),(0,0),(0.5,0.5),(0,0),(44,44)), active=False)
homeIcon_id = homeIcon.comp(Img("icon_home", WHITE, hit=False))
# the game scene's home markers are moved in here when it loads
homeMarkers = O("HomeMarkers", FULL)
wifeIcon = O("NearWifeIcon", R((0,0),(0,0),(0.5,0.5),(0,0),(44,44)), active=False)
wifeIcon.active = True
wifeIcon.comp(Img("icon_family", WHITE, hit=False))
wifeIcon.comp({"type": "NearWifeIcon"})

# attack warning, level up, child grown
aggro = O("AggroPanel", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,150),(360,60)), active=False)
aggroText = wtext(23, "AggroText", FULL, 40, 4, (1,0,0,0))
aggro.add(aggroText)
lvlUp = O("LevelUpPanel", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,60),(560,110)), active=False)
lvlUp.comp(Img("ui_panel", (0.15,0.22,0.06,0.85), hit=False))
lvlUp.comp({"type": "UiGroup", "alpha": 1, "blocksPointer": False})
lvlUpText = label("Message", R((0,0),(1,1),(0.5,0.5),(0,0),(-20,-10)), "", 24, 4, (1,1,0.7,1))
lvlUp.add(lvlUpText)
lvlUp_anim = lvlUp.comp({"type": "MotionClipPlayer", "clips": [{"name": "levelup", "length": 3, "ending": 0, "curves": [
    {"path": "", "component": "UiGroup", "property": "alpha", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}, {"time": 2.5, "value": 1}, {"time": 3, "value": 0}]}}]}]})
grown = O("ChildGrownScreen", FULL, active=False)
grown.comp(Img("white", (0.05,0.08,0.05,0.92)))
grownText = wtext(27, "Text", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,40),(820,220)), 26, 4)
grownOk = button("OkButton", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,-130),(90,90)), "icon_play", ID_GAME, "ChildReleaseEnd", key="Submit", keylabel="Enter")
grown.add(grownText, grownOk)
game.update({"aggroText": aggroText.comps[-1]["id"], "levelUpAnim": lvlUp_anim, "levelUpPanel": lvlUp.id,
             "childGrowScreenBlock": grown.id, "homeMarkersSlot": homeMarkers.id})

# the unlock notice: slides in from the right edge under the menu button
notice = O("AchievementNotice", FULL)
nBox = O("Box", R((1,1),(1,1),(1,1),(420,-96),(390,80)), active=False)
nBox.comp(Img("ui_panel", (0.22,0.17,0.05,0.94), hit=False))
nIcon = O("Icon", R((0,0.5),(0,0.5),(0,0.5),(10,0),(56,56))); nIcon.comp(Img("icon_trophy", WHITE, hit=False))
nHeader = wtext(32, "Header", R((0,1),(1,1),(0,1),(76,-8),(-88,24)), 17, 3, (1,0.85,0.45,1))
nTitle = label("Title", R((0,0),(1,0),(0,0),(76,10),(-88,34)), "", 24, 3)
nBox.add(nIcon, nHeader, nTitle)
notice.add(nBox)
notice.comp({"type": "AchievementNotice", "box": nBox.id, "titleText": nTitle.text_id,
             "hiddenOffset": [420, -96], "shownOffset": [-16, -96]})

# developer panel of the HUD: the frame-rate meter and cheats (development mode, cheat builds)
devHud = O("DeveloperPanel", R((0,0.5),(0,0.5),(0,0.5),(16,-30),(210,262)))
devHud.comp(Img("ui_panel", (0.05,0.05,0.12,0.7), hit=False))
devHud.comp({"type": "MenuCheatsPanel"})
fps = label("FPS", R((0,1),(1,1),(0.5,1),(0,-6),(-16,26)), "0", 18, 4, (0.7,1,0.7,1))
fps.comp({"type": "DG_FPS"})
devHud.add(fps)
for i, (text, action, value) in enumerate([("+20 acorns", "CheatAddFood", 0), ("+100 exp", "ExpButton", 0),
                                           ("Sleep +25", "SleepProgressButton", 25), ("Season +5 min", "SeasonProgressButton", 5),
                                           ("Child +0.25", "ChildProgressButton", 0.25)]):
    devHud.add(tbutton("Cheat%d" % i, R((0.5,1),(0.5,1),(0.5,1),(0,-38 - i*44),(186,38)), text, ID_GAME, action, value))

hud.add(stats, cbo, needIcon, quest, nest, enemy, act, ctrl, child, stick, homeIcon, homeMarkers, wifeIcon, aggro, lvlUp, menuBtn, grown, devHud, notice)
hud.comps.append(touchSwitch)

# ---------- menu ----------
menu = O("WindowMenu", FULL, active=False)
menuc = {"type": "WindowMenu", "id": ID_MENU}
menu.comps.append(menuc)
menu.comp(Img("white", (0.04,0.07,0.04,0.55)))
menu.comp({"type": "UiAction", "target": ID_MENU, "action": "Resume", "key": "Cancel"})
title = label("Title", R((0.5,1),(0.5,1),(0.5,1),(0,-40),(700,90)), "<b>Hollowtail</b>", 64, 4, (1,0.93,0.75,1))
# stats row
row = O("Stats", R((0.5,1),(0.5,1),(0.5,1),(0,-150),(760,60)))
row.comp(Img("ui_panel", PANEL, hit=False))
def stat(name, x, icon, text, width=170):
    o = O(name, R((0,0.5),(0,0.5),(0,0.5),(x,0),(width,48)))
    ic = O("Icon", R((0,0.5),(0,0.5),(0,0.5),(0,0),(44,44))); ic.comp(Img(icon, WHITE, hit=False))
    t = label("Text", R((0,0),(1,1),(0,0.5),(50,0),(-50,0)), text, 24, 3)
    o.add(ic, t); o.text_id = t.text_id; return o
sLvl = stat("Level", 16, "icon_level", "1", 120)
# Five quick taps on the level unlock the developer modes (a clear image takes the taps).
sLvl.comp(Img("white", (1,1,1,0)))
sLvl.comp({"type": "DevModeSwitcher"})
sCorn = stat("Acorns", 150, "icon_acorn", " x 0", 190)
sGold = stat("GoldAcorns", 356, "icon_gold_acorn", " 0/30")
sIce = stat("IceAcorns", 560, "icon_ice_acorn", " 0/20")
row.add(sLvl, sCorn, sGold, sIce)
# season
season = O("Season", R((0.5,1),(0.5,1),(0.5,1),(0,-222),(460,56)))
season.comp(Img("ui_panel", PANEL, hit=False))
curS = O("CurrentSeason", R((0,0.5),(0,0.5),(0,0.5),(10,0),(44,44))); curS_id = curS.comp(Img("icon_summer", WHITE, hit=False))
nextS = O("NextSeason", R((1,0.5),(1,0.5),(1,0.5),(-10,0),(44,44))); nextS_id = nextS.comp(Img("icon_winter", WHITE, hit=False))
sBack = O("ProgressBack", R((0,0.5),(1,0.5),(0.5,0.5),(0,0),(-140,18))); sBack.comp(Img("ui_bar", (0.05,0.05,0.05,0.8), hit=False))
sFill = O("Progress", FULL); sFill_id = sFill.comp(Img("ui_bar", (0.95,0.8,0.3,1), fill=0, hit=False))
sBack.add(sFill)
season.add(curS, sBack, nextS)
# buttons
play = button("PlayButton", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,-20),(150,150)), "icon_play", ID_MENU, "BackClose", key="Submit", keylabel="Enter", backColor=(0.2,0.45,0.12,0.95))
btnRow = O("Buttons", R((0.5,0),(0.5,0),(0.5,0),(0,36),(600,90)))
def mbtn(name, x, icon, action, key, keylabel):
    return button(name, R((0,0),(0,0),(0,0),(x,0),(84,84)), icon, ID_MENU, action, key=key, keylabel=keylabel)
btnRow.add(mbtn("SettingsButton", 0, "icon_settings", "SettingsButton", "Settings", "O"),
           mbtn("SkinsButton", 129, "icon_skins", "SkinsButton", "Skins", "K"),
           mbtn("AchievementsButton", 258, "icon_trophy", "AchievementsButton", None, None),
           mbtn("LeaderboardButton", 387, "icon_leaderboard", "LeaderbordButton", None, None),
           mbtn("QuitButton", 516, "icon_quit", "QuitButton", None, None))
# rewarded offer
offer = O("RewardedOffer", R((1,0.5),(1,0.5),(1,0.5),(-24,-20),(300,150)), active=False)
offer.comp(Img("ui_panel", PANEL, hit=False))
note = label("Note", R((0,0),(1,1),(0.5,0.5),(0,0),(-20,-20)), "", 18, 4, (1,1,0.8,1))
note.active = False
adsPanel = O("Panel", FULL, active=False)
# Watch: the play sign, then what it gives.
watch = button("WatchButton", R((0.5,0),(0.5,0),(0.5,0),(0,10),(160,46)), None, ID_MENU, "RewardedAdsButton",
               back="ui_panel", backColor=(0.2,0.45,0.12,0.95))
wPlay = O("Icon", R((0,0.5),(0,0.5),(0,0.5),(12,0),(30,30))); wPlay.comp(Img("icon_play", WHITE, hit=False))
wAmount = wtext(6, "Amount", R((0,0),(1,1),(0.5,0.5),(8,0),(-60,0)), 22, 4)
wCorn = O("Acorn", R((1,0.5),(1,0.5),(1,0.5),(-14,0),(28,28))); wCorn.comp(Img("icon_acorn", WHITE, hit=False))
watch.add(wPlay, wAmount, wCorn)
adsPanel.add(wtext(4, "Title", R((0,1),(1,1),(0.5,1),(0,-10),(0,30)), 22, 4),
             wtext(0, "Text", R((0,0.5),(1,0.5),(0.5,0.5),(0,10),(-20,52)), 16, 4), watch)
offer.add(note, adsPanel)
errText = label("ErrorText", R((0,0),(0,0),(0,0),(12,12),(600,60)), "", 14, 6, (1,0.45,0.4,1))
version = label("VersionText", R((1,0),(1,0),(1,0),(-12,8),(300,24)), "", 14, 8, (1,1,1,0.7))
version.comps.append({"type": "VersionText", "versionText": version.text_id})
devMenu = O("DeveloperPanel", R((0,0.5),(0,0.5),(0,0.5),(24,-10),(210,226)))
devMenu.comp(Img("ui_panel", (0.05,0.05,0.12,0.7), hit=False))
devMenu.comp({"type": "MenuCheatsPanel"})
devMenu.add(label("Caption", R((0,1),(1,1),(0.5,1),(0,-6),(-16,26)), "Developer", 18, 4, (0.7,1,0.7,1)))
for i, (text, target, action, value) in enumerate([("+20 acorns", ID_GAME, "CheatAddFood", 0), ("+100 exp", ID_GAME, "ExpButton", 0),
                                                   ("Season +5 min", ID_GAME, "SeasonProgressButton", 5),
                                                   ("Interstitial ad", ID_MENU, "Cheat_ShowSkippableAd", 0)]):
    devMenu.add(tbutton("Cheat%d" % i, R((0.5,1),(0.5,1),(0.5,1),(0,-38 - i*46),(186,40)), text, target, action, value))
menu.add(title, row, season, play, btnRow, offer, errText, version, devMenu)
menuc.update({"levelText": sLvl.text_id, "cornAmountText": sCorn.text_id, "goldCornAmountText": sGold.text_id,
              "iceCornAmountText": sIce.text_id, "rewardedAdsPanelObj": adsPanel.id, "rewardedAdsText": note.text_id,
              "errorText": errText.text_id, "seasonProgressBar": sFill_id, "curSeasonImage": curS_id,
              "nextSeasonImage": nextS_id, "seasonsImage": ["icon_summer", "icon_winter"]})

# ---------- settings ----------
sett = O("WindowSettings", FULL, active=False)
setc = {"type": "WindowSettings", "id": ID_SETTINGS, "minResolution": [1600, 900], "maxResolution": [1024, 576]}
sett.comps.append(setc)
sett.comp(Img("white", (0,0,0,0.5)))
panel = O("Panel", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,0),(700,560)))
panel.comp(Img("ui_panel", (0.07,0.1,0.07,0.92)))
panel.add(wtext(18, "Title", R((0.5,1),(0.5,1),(0.5,1),(0,-14),(600,44)), 32, 4))
def rowlabel(y, text_index=None, icon=None):
    o = O("Label", R((0,1),(0,1),(0,1),(30,y),(280,40)))
    if text_index is not None:
        t = wtext(text_index, "Text", FULL, 20, 3); o.add(t)
    if icon:
        ic = O("Icon", R((0,0.5),(0,0.5),(0,0.5),(0,0),(38,38))); ic.comp(Img(icon, WHITE, hit=False)); o.add(ic)
    return o
langButtons = []
langRow = rowlabel(-80, 19)
for i, code in enumerate(["EN", "RU"]):
    b = button("Language" + code, R((0,1),(0,1),(0,1),(330 + i*110,-80),(96,44)), None, ID_SETTINGS, "ChangeLanguageButton", value=i, back="ui_panel", backColor=(1,1,1,1))
    b.add(label("Text", FULL, code, 20, 4, (0.1,0.1,0.1,1)))
    langButtons.append(b.button_id); panel.add(b)
gfxButtons = []
gfxRow = rowlabel(-140, None, "icon_settings")
for i, icon in enumerate(["icon_quality_high", "icon_quality_medium", "icon_quality_low"]):
    b = button("Quality%d" % i, R((0,1),(0,1),(0,1),(330 + i*110,-140),(96,44)), icon, ID_SETTINGS, "ChangeGraphicButton", value=i, back="ui_panel", backColor=(1,1,1,1), iconInset=0.08)
    gfxButtons.append(b.button_id); panel.add(b)
def slider(name, y, action, step):
    o = O(name, R((0,1),(0,1),(0,1),(330,y),(320,28)))
    o.comp(Img("ui_bar", (0.05,0.05,0.05,0.9)))
    f = O("Fill", FULL); fid = f.comp(Img("ui_bar", ACCENT, fill=0.5, hit=False)); o.add(f)
    # The handle: a round knob at the value, over the bar's end.
    h = O("Handle")
    hid = h.comp(dict(type="UiRect", **R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,0),(40,40))))
    h.comp(Img("ui_round", WHITE, hit=False))
    rim = O("Rim", FULL); rim.comp(Img("ui_ring", ACCENT, hit=False)); h.add(rim)
    o.add(h)
    sid = o.comp({"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5, "fillImage": fid, "handleRect": hid})
    o.comp({"type": "UiAction", "target": ID_SETTINGS, "action": action})
    return o, sid
viewRow = rowlabel(-210, None, "icon_view")
viewS, viewS_id = slider("ViewDistance", -210, "ChangeViewDistanceButton", 0.1)
uiRow = rowlabel(-270, 20)
uiS, uiS_id = slider("InterfaceSize", -270, "ChangeUIScaleButton", 0.1)
volRow = rowlabel(-330, 21)
volS, volS_id = slider("Volume", -330, "ChangeSoundStatusButton", 0.1)
back = button("BackButton", R((0.5,0),(0.5,0),(0.5,0),(0,24),(84,84)), "icon_back", ID_SETTINGS, "BackClose", key="Cancel", keylabel="Esc")
panel.add(langRow, gfxRow, viewRow, viewS, uiRow, uiS, volRow, volS, back)
sett.add(panel)
setc.update({"languageButtons": langButtons, "graphicButtons": gfxButtons, "viewDistanceSlider": viewS_id,
             "uiScaleSlider": uiS_id, "soundSlider": volS_id})

# ---------- the games service's screens ----------
ROWS, COLUMNS = 9, 2
ach = O("WindowAchievements", FULL, active=False)
achc = {"type": "WindowAchievements", "id": ID_ACHIEVEMENTS}
ach.comps.append(achc)
ach.comp(Img("white", (0,0,0,0.6)))
ap = O("Panel", R((0,0),(1,1),(0.5,0.5),(0,0),(-80,-50)))
ap.comp(Img("ui_panel", (0.07,0.1,0.07,0.95)))
ap.add(wtext(30, "Title", R((0.5,1),(0.5,1),(0.5,1),(0,-10),(600,44)), 32, 4))
summary = label("Summary", R((0.5,1),(0.5,1),(0.5,1),(0,-54),(600,26)), "", 20, 4, (1,0.88,0.55,1))
lst = O("List", R((0,0),(1,1),(0.5,0.5),(0,10),(-40,-190)))
slots = []
for i in range(ROWS * COLUMNS):
    col, row_ = i // ROWS, i % ROWS
    x0 = col / COLUMNS
    y1 = 1 - row_ / ROWS
    e = O("Entry%d" % i, R((x0, y1 - 1 / ROWS), (x0 + 1 / COLUMNS, y1), (0.5,0.5), (0,0), (-12,-6)))
    e.comp(Img("ui_panel", (0.13,0.18,0.13,0.92), hit=False))
    grp = e.comp({"type": "UiGroup", "alpha": 1, "blocksPointer": False})
    ic = O("Icon", R((0,0.5),(0,0.5),(0,0.5),(8,0),(38,38))); ic.comp(Img("icon_trophy", WHITE, hit=False))
    t = label("Title", R((0,1),(1,1),(0,1),(56,-2),(-190,24)), "", 19, 3)
    d = label("Description", R((0,0),(1,0),(0,0),(56,2),(-190,22)), "", 15, 3, (0.85,0.92,0.85,1))
    pt = label("Progress", R((1,0.5),(1,0.5),(1,0.5),(-12,9),(120,22)), "", 16, 5, (1,0.9,0.6,1))
    pb = O("ProgressBack", R((1,0.5),(1,0.5),(1,0.5),(-12,-10),(120,10))); pb.comp(Img("ui_bar", (0.03,0.03,0.03,0.9), hit=False))
    pf = O("Fill", FULL); pf_id = pf.comp(Img("ui_bar", ACCENT, fill=0, hit=False)); pb.add(pf)
    e.add(ic, t, d, pt, pb)
    lst.add(e)
    slots.append({"root": e.id, "group": grp, "title": t.text_id, "description": d.text_id,
                  "progressText": pt.text_id, "progressFill": pf_id})
prevB = tbutton("PreviousPage", R((0.5,0),(0.5,0),(0.5,0),(-200,24),(72,52)), "<", ID_ACHIEVEMENTS, "PreviousPage", size=28)
nextB = tbutton("NextPage", R((0.5,0),(0.5,0),(0.5,0),(200,24),(72,52)), ">", ID_ACHIEVEMENTS, "NextPage", size=28)
pageT = label("Page", R((0.5,0),(0.5,0),(0.5,0),(0,30),(300,40)), "", 20, 4)
achBack = button("BackButton", R((0,0),(0,0),(0,0),(24,16),(76,76)), "icon_back", ID_ACHIEVEMENTS, "BackClose", key="Cancel", keylabel="Esc")
ap.add(summary, lst, prevB, pageT, nextB, achBack)
ach.add(ap)
achc.update({"slots": slots, "summaryText": summary.text_id, "pageText": pageT.text_id,
             "previousButton": prevB.button_id, "nextButton": nextB.button_id})

lb = O("WindowLeaderboards", FULL, active=False)
lbc = {"type": "WindowLeaderboards", "id": ID_LEADERBOARDS}
lb.comps.append(lbc)
lb.comp(Img("white", (0,0,0,0.6)))
lp = O("Panel", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,0),(760,540)))
lp.comp(Img("ui_panel", (0.07,0.1,0.07,0.95)))
lp.add(wtext(31, "Title", R((0.5,1),(0.5,1),(0.5,1),(0,-12),(600,44)), 32, 4))
scores, players = [], []
for i, (icon, name_index) in enumerate([("icon_acorn", 33), ("icon_exp", 34)]):
    board = O("Board%d" % i, R((0.5,1),(0.5,1),(0.5,1),(0,-78 - i*170),(680,150)))
    board.comp(Img("ui_panel", (0.13,0.18,0.13,0.92), hit=False))
    bi = O("Icon", R((0,1),(0,1),(0,1),(16,-12),(44,44))); bi.comp(Img(icon, WHITE, hit=False))
    bn = wtext(name_index, "Name", R((0,1),(1,1),(0,1),(72,-12),(-90,44)), 26, 3, (1,0.88,0.55,1))
    rank = label("Rank", R((0,0),(0,0),(0,0),(20,18),(40,48)), "1.", 24, 3)
    who = label("Player", R((0,0),(1,0),(0,0),(64,18),(-300,48)), "", 22, 3)
    sc = label("Score", R((1,0),(1,0),(1,0),(-20,18),(240,48)), "", 32, 5)
    board.add(bi, bn, rank, who, sc)
    lp.add(board)
    scores.append(sc.text_id)
    players.append(who.text_id)
lbBack = button("BackButton", R((0.5,0),(0.5,0),(0.5,0),(0,20),(80,80)), "icon_back", ID_LEADERBOARDS, "BackClose", key="Cancel", keylabel="Esc")
lp.add(lbBack)
lb.add(lp)
lbc.update({"scoreTexts": scores, "playerTexts": players})

# ---------- loading ----------
load = O("WindowLoading", FULL, active=False)
loadc = {"type": "WindowLoading", "id": ID_LOADING}
load.comps.append(loadc)
screen = O("LoadingScreen", FULL, active=False)
screen.comp(Img("white", (0.06,0.1,0.06,1)))
advImg = O("AdviceImage", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,70),(420,236))); advImg_id = advImg.comp(Img("advice_0", WHITE, hit=False))
advText = label("AdviceText", R((0.5,0.5),(0.5,0.5),(0.5,1),(0,-70),(820,120)), "", 22, 1)
progress = O("Progress", R((0.5,0),(0.5,0),(0.5,0),(0,50),(80,80)))
spin = O("Spinner", FULL); spin.comp(Img("icon_spinner", ACCENT, hit=False)); progress.add(spin)
spinAnim = progress.comp({"type": "MotionClipPlayer", "useUnscaledTime": True, "clips": [{"name": "spin", "length": 1.2, "ending": 1, "curves": [
    {"path": "Spinner", "component": "", "property": "localEuler.z", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1.2, "value": -360}]}}]}]})
screen.add(advImg, advText, progress)
resume = button("ResumeButton", FULL, None, ID_LOADING, "BackClose", key="Submit", back="white", backColor=(0,0,0,0.35), active=False)
resIcon = O("Icon", R((0.5,0),(0.5,0),(0.5,0),(0,56),(110,110))); resIcon.comp(Img("icon_play", WHITE, hit=False))
resKey = label("Key", R((0.5,0),(0.5,0),(0.5,0),(0,22),(300,30)), "[Enter]", 20, 4, (1,1,0.8,1))
resume.children = [resIcon, resKey]
# Esc resumes too; the tap is the first action's alone.
resume.comps.append({"type": "UiAction", "target": ID_LOADING, "action": "BackClose", "key": "Cancel", "click": False})
load.add(screen, resume)
loadc.update({"resumeButtonObj": resume.id, "progressPanelObj": progress.id, "_animation": spinAnim,
              "adviceQueue": [13, 7, 6, 10, 5, 11, 8, 15, 4, 9, 14, 2, 16, 3, 12, 0],
              "adviceSprites": ["advice_%d" % i for i in range(17)],
              "curAdviceImage": advImg_id, "curAdviceText": advText.text_id, "loadingScreen": screen.id})

# ---------- quest help ----------
qh = O("WindowQuestHelp", FULL, active=False)
qhc = {"type": "WindowQuestHelp", "id": ID_QUEST}
qh.comps.append(qhc)
qh.comp(Img("white", (0,0,0,0.55)))
qp = O("Panel", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,0),(880,560)))
qp.comp(Img("ui_panel", (0.07,0.1,0.07,0.94)))
qp.add(wtext(22, "Title", R((0.5,1),(0.5,1),(0.5,1),(0,-12),(600,40)), 30, 4))
i1 = O("HelpImage1", R((0.5,1),(0.5,1),(1,1),(-10,-64),(400,225))); i1_id = i1.comp(Img("questhelp_0_1", WHITE, hit=False))
i2 = O("HelpImage2", R((0.5,1),(0.5,1),(0,1),(10,-64),(400,225))); i2_id = i2.comp(Img("questhelp_0_2", WHITE, hit=False))
qd = label("Description", R((0,0),(1,0),(0.5,0),(0,100),(-60,170)), "", 20, 1)
qBack = button("BackButton", R((0.5,0),(0.5,0),(0.5,0),(0,14),(76,76)), "icon_back", ID_QUEST, "BackClose", key="Cancel", keylabel="Esc")
qp.add(i1, i2, qd, qBack)
qh.add(qp)
qhc.update({"helpImage1": i1_id, "helpImage2": i2_id, "questHelpDescription": qd.text_id,
            "questHelpSprites1": ["questhelp_%d_1" % i for i in range(23)],
            "questHelpSprites2": ["questhelp_%d_2" % i for i in range(23)]})

# ---------- store (its window and catalogue are the WindowStore template) ----------
class TemplateCopy:
    def __init__(self, template):
        self.id = nid(); self.template = template
    def json(self):
        return {"id": self.id, "template": self.template}
store = TemplateCopy("WindowStore")
ID_STORE = store.id  # the object's id stands for its first WindowStore component

# ---------- the local advertisement: full screen, a countdown and a skip button ----------
ID_ADS = nid()
adPanel = O("AdPanel", FULL, active=False)
adPanel.comp(Img("white", (0.03,0.05,0.03,1)))
adCaption = wtext(25, "Caption", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,140),(900,36)), 22, 4, (1,1,0.8,0.85))
adTitle = label("Title", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,70),(900,60)), "Hollowtail", 44, 4, ACCENT)
adCount = label("Countdown", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,-10),(200,80)), "5", 56, 4)
adSkip = button("Skip", R((1,0),(1,0),(1,0),(-24,24),(96,96)), "icon_cancel", ID_ADS, "Skip", key="Cancel", keylabel="Esc")
adPanel.add(adCaption, adTitle, adCount, adSkip)

# ---------- block screen (above every window) ----------
block = O("BlockScreen", FULL, active=False)
block_id = block.comp(Img("white", (0,0,0,0)))
caption = O("Caption", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,0),(700,80)), active=False)
capText = label("Text", FULL, "", 40, 4)
caption.add(capText)
advice = O("Advice", R((0.5,0),(0.5,0),(0.5,0),(0,80),(900,80)), active=False)
advice.add(wtext(24, "Text", FULL, 22, 4, (1,1,0.8,1)))
block.add(caption, advice)
game.update({"blockScreenText": capText.text_id, "blockAdviceObj": advice.id})

# ---------- controls: the settings' key bindings page, and the HUD's key labels ----------
# A page of the settings window: each action's key and gamepad button, a click binds the next
# one pressed. Every key hint shows its action's current key (KeyLabel).
ID_CONTROLS = nid()
BIND_ACTIONS = ["MoveUp", "MoveDown", "MoveLeft", "MoveRight", "Jump", "Attack", "Pick", "Eat", "Special",
                "QuestHelp", "QuestCancel", "ChildCall", "ChildUncall", "ChildEat", "ChildSpecial",
                "Cancel", "Submit", "Settings", "Skins", "Previous", "Next", "Buy"]
ctlc = {"type": "ControlsPanel", "id": ID_CONTROLS, "actions": BIND_ACTIONS}
sett.comps.append(ctlc)
openCtl = button("ControlsButton", R((0.5,1),(0.5,1),(0.5,1),(0,-400),(240,44)), None, ID_CONTROLS, "ControlsOpen", back="ui_panel", backColor=(1,1,1,1))
openCtlText = label("Text", FULL, "Controls", 20, 4, (0.1,0.1,0.1,1))
openCtl.add(openCtlText)
panel.add(openCtl)
ctl = O("ControlsPage", R((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,0),(940,640)), active=False)
ctl.comp(Img("ui_panel", (0.07,0.1,0.07,0.92)))
ctlTitle = label("Title", R((0.5,1),(0.5,1),(0.5,1),(0,-12),(600,44)), "Controls", 30, 4)
ctl.add(ctlTitle)
names, keys, pads = [], [], []
PER_COLUMN = 11
def bindbutton(name, x, y, action, row):
    b = button(name, R((0,1),(0,1),(0,1),(x,y),(96,36)), None, ID_CONTROLS, action, value=row, back="ui_panel", backColor=(1,1,1,1))
    t = label("Text", FULL, "", 16, 4, (0.1,0.1,0.1,1)); b.add(t)
    return b, t
for row, action in enumerate(BIND_ACTIONS):
    x = 24 + (row // PER_COLUMN) * 460
    y = -70 - (row % PER_COLUMN) * 38
    n = label("Name%d" % row, R((0,1),(0,1),(0,1),(x,y),(230,36)), action, 17, 3)
    kb, kt = bindbutton("Key%d" % row, x + 236, y, "BindKey", row)
    pb, pt = bindbutton("Pad%d" % row, x + 338, y, "BindPad", row)
    ctl.add(n, kb, pb)
    names.append(n.text_id); keys.append(kt.text_id); pads.append(pt.text_id)
ctlHint = label("Hint", R((0.5,0),(0.5,0),(0.5,0),(0,106),(860,30)), "", 17, 4, (1,1,0.8,1))
defaults = button("DefaultsButton", R((0,0),(0,0),(0,0),(24,30),(180,44)), None, ID_CONTROLS, "ResetBindings", back="ui_panel", backColor=(1,1,1,1))
defaultsText = label("Text", FULL, "Defaults", 18, 4, (0.1,0.1,0.1,1))
defaults.add(defaultsText)
ctlBack = button("BackButton", R((0.5,0),(0.5,0),(0.5,0),(0,16),(84,84)), "icon_back", ID_CONTROLS, "ControlsClose", key="Cancel", keylabel="Esc")
ctl.add(ctlHint, defaults, ctlBack)
sett.add(ctl)
ctlc.update({"panel": ctl.id, "settingsPanel": panel.id, "nameTexts": names, "keyTexts": keys, "padTexts": pads,
             "titleText": ctlTitle.text_id, "hintText": ctlHint.text_id, "defaultsText": defaultsText.text_id,
             "openText": openCtlText.text_id})

def keylabels(o, action=None):
    # The "Key" hint of a control shows the current key of the input button its UiAction
    # names (the jump button's: Jump).
    for c in o.comps:
        if c.get("type") == "UiAction" and c.get("key"):
            action = c["key"]
    if o.name == "JumpButton":
        action = "Jump"
    for k in o.children:
        if k.name == "Key" and action and getattr(k, "text_id", None):
            k.comp({"type": "KeyLabel", "action": action, "label": k.text_id})
        else:
            keylabels(k)
    return o
for root in (hud, menu, load, qh, sett, ach, lb, block, adPanel):  # the store is a template of its own
    keylabels(root)

canvas = O("Canvas")
canvas.id = 100
canvas.comps.extend([{"type": "Canvas"}, {"type": "UiRect"},
    {"type": "CanvasScale", "scaleMode": 1, "designResolution": [1280, 720], "widthHeightBlend": 0.5},
    {"type": "UiGroup"}, {"type": "CanvasInitializer"}])
canvas.add(hud, menu, store, load, qh, sett, ach, lb, block, adPanel)

texts = [window_texts.get(i) for i in range(36)]
wm = {"type": "WindowManager", "canvas": 100,
      "windowMenuObject": menu.id, "windowGameObject": hud.id, "windowStoreObject": store.id,
      "windowLoadingObject": load.id, "windowQuestObject": qh.id, "windowSettingsObject": sett.id,
      "windowMenu": ID_MENU, "windowGame": ID_GAME, "windowStore": ID_STORE, "windowLoading": ID_LOADING,
      "windowQuest": ID_QUEST, "windowSettings": ID_SETTINGS, "windowsText": texts,
      "specialButton": special.id, "childSpecialButton": cSpec.id, "questCancelButton": qCancel.button_id,
      "enemyHealthBarObj": enemy.id, "enemyHealthName": enemyName.text_id,
      "eatButton": eat.button_id, "pickButton": pick.button_id, "homeImage": homeIcon_id, "blockScreen": block_id}
attack.comps.append(attackHeld)

managers = {
  "id": 1, "name": "Managers",
  "components": [{"type": "ManagersInitializer"}, {"type": "FPSChanger"}],
  "children": [
    {"id": 10, "name": "WindowManager", "components": [wm]},
    {"id": 11, "name": "PlayerManager", "components": [{"type": "PlayerManager", "gpScript": 18, "adScript": 19,
        # Winter: warmth falls outdoors by one a second and comes back at home.
        "freezeStats": {"freezeIncValue": -1}}]},
    {"id": 12, "template": "QuestBoard"},
    {"id": 13, "name": "SoundManager", "components": [{"type": "SoundManager"}]},
    {"id": 14, "name": "ChildManager", "components": [{"type": "ChildManager"}]},
    {"id": 15, "name": "SeasonManager", "components": [{"type": "SeasonManager", "seasonScenes": ["Main", "Winter"]}]},
    {"id": 16, "name": "ItemManager", "components": [{"type": "ItemManager"}]},
    {"id": 17, "name": "SaveManager", "components": [{"type": "SaveManager"}]},
    {"id": 18, "template": "GamesService", "overrides": {"LocalGamesService": {
        "achievementsScreen": ID_ACHIEVEMENTS, "leaderboardsScreen": ID_LEADERBOARDS}}},
    {"id": 20, "name": "DebugManager", "components": [{"type": "DebugManager"}]},
    {"id": 21, "name": "CheatManager", "components": [{"type": "CheatManager"}]},
    {"id": 19, "name": "AdScript", "components": [{"type": "AdScript"}, {"type": "AdsLauncher", "androidGameId": "local"},
        {"type": "LocalAdPlayer", "id": ID_ADS, "panel": adPanel.id, "countdownText": adCount.text_id}]}
  ]}
scene = {"objects": [managers, canvas.json(),
                     {"id": 200, "name": "SceneSetup", "components": [{"type": "SceneSetup", "nextScene": "Menu"}]}]}

import sys
open(sys.argv[1], "w").write(json.dumps(scene, ensure_ascii=False, indent=1) + "\n")

/*
 * Lists the show's scenes as data: start-up walks the rows from top to bottom, calls each make
 * once and hands the engine the scene with its window, priority and group. The makers are plain
 * functions, so the table itself constructs no scene and draws no random number.
 */
#include "host/show_timeline.h"

#include "scenes/cow_meadow_scene.h"
#include "scenes/credits_scene.h"
#include "scenes/greetings_scene.h"
#include "scenes/invitation_scene.h"
#include "scenes/metaball_scene.h"
#include "scenes/night_sky_scene.h"
#include "scenes/noise_overlay.h"
#include "scenes/particle_tunnel_scene.h"
#include "scenes/programme_scene.h"
#include "scenes/teaser_text_scene.h"

// Where two windows overlap, the later row has the lower number and covers the earlier: from
// 186000 to 190000 the night sky (666) lies over the credits (1666).
const SceneSlot kShowTimeline[kSceneCount] = {
    {0, 20000, 160, "alku", "Chrome metaballs", []() -> TimelineScene* { return new MetaballScene(); }},
    {0, 20000, 10, "alku", "Film grain", []() -> TimelineScene* { return new NoiseOverlay(); }},
    {20000, 33500, 560, "alku", "Teaser", []() -> TimelineScene* { return new TeaserTextScene(); }},
    {32000, 62500, 5560, "alku", "Invitation", []() -> TimelineScene* { return new InvitationScene(); }},
    {61500, 117500, 666, "p", "Programme", []() -> TimelineScene* { return new ProgrammeScene(); }},
    {116000, 131800, 366, "p", "Cow meadow", []() -> TimelineScene* { return new CowMeadowScene(); }},
    {131000, 160000, 266, "p", "Particle tunnel", []() -> TimelineScene* { return new ParticleTunnelScene(); }},
    {132000, 160000, 166, "p", "Greetings", []() -> TimelineScene* { return new GreetingsScene(); }},
    {160000, 190000, 1666, "p", "Credits", []() -> TimelineScene* { return new CreditsScene(); }},
    {186000, 214000, 666, "p", "Night sky", []() -> TimelineScene* { return new NightSkyScene(); }},
};

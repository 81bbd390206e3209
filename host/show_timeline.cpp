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

using KORVANE_BRENVALIS::Base;

const SceneSlot kShowTimeline[kSceneCount] = {
    {0, 20000, 160, "alku", "Chrome metaballs", []() -> Base* { return new MetaballScene(); }},
    {0, 20000, 10, "alku", "Film grain", []() -> Base* { return new NoiseOverlay(); }},
    {20000, 33500, 560, "alku", "Teaser", []() -> Base* { return new TeaserTextScene(); }},
    {32000, 62500, 5560, "alku", "Invitation", []() -> Base* { return new InvitationScene(); }},
    {61500, 117500, 666, "p", "Programme", []() -> Base* { return new ProgrammeScene(); }},
    {116000, 131800, 366, "p", "Cow meadow", []() -> Base* { return new CowMeadowScene(); }},
    {131000, 160000, 266, "p", "Particle tunnel", []() -> Base* { return new ParticleTunnelScene(); }},
    {132000, 160000, 166, "p", "Greetings", []() -> Base* { return new GreetingsScene(); }},
    {160000, 190000, 1666, "p", "Credits", []() -> Base* { return new CreditsScene(); }},
    {186000, 214000, 666, "p", "Night sky", []() -> Base* { return new NightSkyScene(); }},
};

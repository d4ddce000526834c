// Rides a level with real touches: one finger steers the joystick toward the nearest carrot,
// another taps jump now and then. Where the horse and the carrots are it reads from the
// game's state dump (window.hrState, from Module._hr_publish_state()), as a player reads the
// screen; the game is reached only through the browser's touch events.
//
//   const { rideForCarrots } = require('./lib/carrot_rider');
//   const end = await rideForCarrots(game, { seconds: 240 });  // 'won', 'failed' or 'time out'
//
// It steers by looking ahead: every pair of knob angles is tried a second ahead and the best
// taken. How a knob angle turns and moves the horse it asks the game itself, through
// Module._hr_stick_step() (the web build's export of game/horse/stick_motion.h), so the rider
// looks ahead by the rules the joystick rides by. With ?step=fixed the game takes one
// sixtieth of a second per frame however slowly the test machine draws, so a plan worked out
// every few frames rides as on a phone.
'use strict';

const { holdKnob, tapButton } = require('./game_screens');

const PUSH = 0.97;   // of the stick's reach: just inside its limit, a gallop
const BODY = 0.8;    // the horse's half width and a little room
const FRAME = 1 / 60;
const ANGLES = [-90, -60, -40, -20, -10, 0, 10, 20, 40, 60, 90].map((d) => (d * Math.PI) / 180);

// What the dump tells of the ride: the horse, the carrots left, the solid things in the way
// (as circles and turned boxes on the ground) and which dialog shows; and what one frame of
// the touch stick held at each of the plan's knob angles does (the turn in degrees, the move
// right and forward in the horse's axes). Runs in the page, so only this much crosses to the
// test.
function rideInPage({ angles, push, frame }) {
  const module = window.Module;
  module._hr_publish_state();
  const state = JSON.parse(window.hrState);
  const component = (o, type) =>
    (o.components || []).find((c) => c.type === type && c.enabled !== false);
  const ride = { frame: state.frame, horse: null, carrots: [], obstacles: [], dialog: null };
  // One frame at each knob angle: the turn in degrees, the move right and forward.
  const stepsOf = (stick) => angles.map((angle) => {
    const { maxJoyDelta: reach, playerSpeed } = stick.fields;
    const side = push * reach * Math.sin(angle), forward = push * reach * Math.cos(angle);
    const at = module._hr_stick_step(side, forward, frame, reach, playerSpeed, 1) >> 2;
    const out = module.HEAPF32;
    return { turn: out[at], right: out[at + 1], forward: out[at + 2] };
  });
  const visit = (objects, path) => {
    for (const o of objects) {
      const at = path ? `${path}/${o.name}` : o.name;
      if (at === 'Horse') ride.horse = { position: o.position, rotation: o.rotation };
      const stick = component(o, 'PlayerJoyStick');
      if (stick && o.activeInHierarchy) {
        ride.reach = stick.fields.maxJoyDelta;
        ride.steps = stepsOf(stick);
      }
      if (['Objective', 'LevelComplete', 'LevelFailed', 'PauseDialog'].includes(at) &&
          o.activeInHierarchy) {
        ride.dialog = at;
      }
      if (o.activeInHierarchy && !at.startsWith('Horse') && o.position[1] > -100) {
        if (component(o, 'CarrotBehaviour')) {
          ride.carrots.push({ name: at, x: o.position[0], z: o.position[2] });
        }
        const scale = o.scale[0];
        const sphere = component(o, 'SphereCollider') || component(o, 'CapsuleCollider');
        const box = component(o, 'BoxCollider');
        if (sphere && !sphere.fields.isTrigger) {
          ride.obstacles.push({ x: o.position[0], z: o.position[2], radius: sphere.fields.radius * scale });
        } else if (box && !box.fields.isTrigger) {
          ride.obstacles.push({
            x: o.position[0], z: o.position[2], yaw: (o.rotation[1] * Math.PI) / 180,
            halfX: (box.fields.size[0] * scale) / 2, halfZ: (box.fields.size[2] * scale) / 2,
          });
        }
      }
      visit(o.children || [], at);
    }
  };
  visit(state.objects, '');
  return ride;
}

// One frame of the stick held at a knob angle, as the game rides it: first the turn, then
// the move along the horse's new axes.
function stepHorse(pose, step) {
  const heading = pose.heading + (step.turn * Math.PI) / 180;
  const sin = Math.sin(heading), cos = Math.cos(heading);
  return {
    x: pose.x + sin * step.forward + cos * step.right,
    z: pose.z + cos * step.forward - sin * step.right,
    heading,
  };
}

function blocked(obstacles, x, z) {
  for (const ob of obstacles) {
    const ox = x - ob.x, oz = z - ob.z;
    if (ob.radius !== undefined) {
      if (ox * ox + oz * oz < (ob.radius + BODY) ** 2) return true;
    } else {
      const c = Math.cos(ob.yaw), s = Math.sin(ob.yaw);
      // Into the box's own axes (turned by yaw about y, left-handed).
      const lx = ox * c - oz * s, lz = ox * s + oz * c;
      if (Math.abs(lx) < ob.halfX + BODY && Math.abs(lz) < ob.halfZ + BODY) return true;
    }
  }
  return false;
}

const FIRST = 15, SECOND = 45;  // frames of the two legs of a plan
const REACHED = 1.4;            // a carrot this near is collected

// Tries every plan of two legs (one knob angle, then another) a second ahead and takes the
// first leg of the best: the one that reaches the carrot soonest, or else comes nearest,
// without running into anything.
function plan(ride, target) {
  const start = {
    x: ride.horse.position[0], z: ride.horse.position[2],
    heading: (ride.horse.rotation[1] * Math.PI) / 180,
  };
  const near = ride.obstacles.filter((ob) => Math.hypot(ob.x - start.x, ob.z - start.z) < 30);
  let best = null;
  for (const [index, first] of ride.steps.entries()) {
    for (const second of ride.steps) {
      let pose = start, cost = Infinity, nearest = Infinity;
      for (let frame = 0; frame < FIRST + SECOND; ++frame) {
        pose = stepHorse(pose, frame < FIRST ? first : second);
        if (blocked(near, pose.x, pose.z)) {
          cost = 2000 - frame;  // crashes late are better than crashes soon
          break;
        }
        const distance = Math.hypot(target.x - pose.x, target.z - pose.z);
        nearest = Math.min(nearest, distance);
        if (distance < REACHED) {
          cost = frame;
          break;
        }
      }
      if (cost === Infinity) cost = 100 + nearest;
      if (!best || cost < best.cost) best = { cost, angle: ANGLES[index] };
    }
  }
  return best.angle;
}

// The nearest carrot, kept until it is collected so the horse does not dither between two.
function chooseTarget(ride, kept) {
  const still = ride.carrots.find((c) => c.name === kept);
  if (still) return still;
  const x = ride.horse.position[0], z = ride.horse.position[2];
  let best = null;
  for (const c of ride.carrots) {
    if (!best || Math.hypot(c.x - x, c.z - z) < Math.hypot(best.x - x, best.z - z)) best = c;
  }
  return best;
}

async function rideForCarrots(game, { seconds = 240, jumpEvery = 90 } = {}) {
  let knob = null, target = null, steps = 0;
  const until = Date.now() + seconds * 1000;
  try {
    while (Date.now() < until) {
      const look = { angles: ANGLES, push: PUSH, frame: FRAME };
      const ride = await game.page.evaluate(rideInPage, look);
      if (ride.dialog === 'LevelComplete') return 'won';
      if (ride.dialog === 'LevelFailed') return 'failed';
      const carrot = ride.horse && ride.steps && !ride.dialog ? chooseTarget(ride, target) : null;
      if (!carrot) {
        // A dialog, or every carrot collected: hands off while the level plays out.
        if (knob) await knob.lift();
        knob = null;
        await game.frames(1);
        continue;
      }
      target = carrot.name;
      const angle = plan(ride, carrot);
      if (!knob) knob = await holdKnob(game, 0);
      // holdKnob measures both axes in screen heights, as the joystick does.
      const reach = PUSH * ride.reach;
      await knob.push(reach * Math.sin(angle), reach * Math.cos(angle));
      steps += 1;
      if (steps % jumpEvery === 0) await tapButton(game, 'level.jump', 1);
    }
    return 'time out';
  } finally {
    if (knob) await knob.lift();
  }
}

module.exports = { rideForCarrots };

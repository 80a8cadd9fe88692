// Decorations over the login screen's picture wall: three floating kitchen
// icons, three blurred colour orbs and ten drifting particles. Purely visual
// and hidden from assistive technology; all motion is CSS.
import { ChefHat, Coffee, UtensilsCrossed } from "lucide-react";
import { useState } from "react";
import type { CSSProperties } from "react";
import "./LoginDecorations.css";

const PARTICLE_COUNT = 10;

interface Particle {
  /** Horizontal position, percent of the screen's width. */
  left: number;
  /** Seconds before the first drift. */
  delay: number;
  /** Seconds per drift. */
  duration: number;
}

function randomParticles(): Particle[] {
  return Array.from({ length: PARTICLE_COUNT }, () => ({
    left: Math.random() * 100,
    delay: Math.random() * 20,
    duration: 20 + Math.random() * 20,
  }));
}

export function LoginDecorations() {
  // Chosen once per mount, so re-renders do not make the particles jump.
  const [particles] = useState(randomParticles);

  return (
    <div className="login-decorations" aria-hidden="true">
      <div className="login-decorations__orb login-decorations__orb--warm" />
      <div className="login-decorations__orb login-decorations__orb--cool" />
      <div className="login-decorations__orb login-decorations__orb--fresh" />

      <ChefHat className="login-decorations__icon login-decorations__icon--hat" size={48} />
      <UtensilsCrossed
        className="login-decorations__icon login-decorations__icon--cutlery"
        size={44}
      />
      <Coffee className="login-decorations__icon login-decorations__icon--cup" size={40} />

      {particles.map((particle, index) => (
        <span
          key={index}
          className="login-decorations__particle"
          style={
            {
              left: `${particle.left}%`,
              animationDelay: `${particle.delay}s`,
              animationDuration: `${particle.duration}s`,
            } satisfies CSSProperties
          }
        />
      ))}
    </div>
  );
}

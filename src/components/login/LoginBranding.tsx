// The login screen's branding half: the logo, the typed product name, the
// tagline and the release notes of every version, newest first.
import { Sparkles, Star } from "lucide-react";
import logoUrl from "../../assets/quillmar-logo.svg";
import { getAllUpdates, getLatestUpdate, isSectionTitle } from "../../config/version";
import { useLanguage } from "../../context/LanguageContext";
import type { TranslationKey } from "../../utils/translations/types";
import { TypewriterText } from "../TypewriterText";
import "./LoginBranding.css";

export function LoginBranding() {
  const { t } = useLanguage();
  // Release-note entries are free texts, not keys: `t` hands back any text it
  // does not know, and a translation where one exists.
  const tr = (text: string) => t(text as TranslationKey);
  const latest = getLatestUpdate();
  const notes = getAllUpdates();

  return (
    <section className="login-brand" aria-label="Quillmar">
      <div className="login-brand__logo">
        <img src={logoUrl} alt="Quillmar logo" />
        <Sparkles
          className="login-brand__star login-brand__star--top"
          size={18}
          aria-hidden="true"
        />
        <Star
          className="login-brand__star login-brand__star--bottom"
          size={12}
          aria-hidden="true"
        />
      </div>
      <TypewriterText text="Quillmar" interval={200} delay={300} className="login-brand__name" />
      <p className="login-brand__tagline">Restaurant Management System</p>

      <div className="login-brand__card">
        <div className="login-brand__card-head">
          <span className="login-brand__version">{`Current Version: v${latest.version}`}</span>
          <span className="login-brand__card-title">Release Notes</span>
          <span className="login-brand__date">{`Last Updated: ${latest.date}`}</span>
        </div>
        <div className="login-brand__notes">
          {notes.map((note, index) => {
            const newest = index === 0;
            const improvements = note.highlights.improvements ?? [];
            const features = note.highlights.newFeatures ?? [];
            return (
              <article key={`${note.version}-${index}`} className="login-brand__note">
                {!newest && (
                  <header className="login-brand__note-head">
                    <span>{`Version ${note.version}`}</span>
                    <span>{note.date}</span>
                  </header>
                )}
                {improvements.length > 0 && (
                  <div className="login-brand__section">
                    {newest && <h4>Recent Fixes</h4>}
                    <ul>
                      {improvements.map((entry, i) => (
                        <li key={i}>• {tr(entry)}</li>
                      ))}
                    </ul>
                  </div>
                )}
                {features.length > 0 && (
                  <div className="login-brand__section">
                    {newest && <h4>New Features</h4>}
                    <ul>
                      {features.map((entry, i) =>
                        isSectionTitle(entry) ? (
                          <li key={i} className="login-brand__subheading">
                            {tr(entry)}
                          </li>
                        ) : (
                          <li key={i}>• {tr(entry)}</li>
                        ),
                      )}
                    </ul>
                  </div>
                )}
              </article>
            );
          })}
        </div>
      </div>
    </section>
  );
}

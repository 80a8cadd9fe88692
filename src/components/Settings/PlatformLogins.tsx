// The Swiggy and Zomato login cards of the settings page. A login goes to the
// delivery-platform companion on this machine; its outcome lives only as long
// as the page. A platform the service's administrator has not switched on
// cannot be logged into, and the card says whom to ask.
import { useState } from "react";
import { errorText } from "../../utils/errorText";
import { SUPPORT_PHONE } from "../../config/support";
import { useOnlinePlatforms } from "../../context/OnlinePlatformsContext";
import { onlineOrdersService } from "../../services/onlineOrdersService";

const LOGIN_FAILED = "Login failed. Please try again.";

interface LoginState {
  connected: boolean;
  loading: boolean;
  error: string | null;
}

const START: LoginState = { connected: false, loading: false, error: null };

interface PlatformCardProps {
  name: "Swiggy" | "Zomato";
  enabled: boolean;
  login: () => Promise<void>;
}

function PlatformCard({ name, enabled, login }: PlatformCardProps) {
  const [state, setState] = useState<LoginState>(START);

  const press = async () => {
    setState({ connected: false, loading: true, error: null });
    try {
      await login();
      setState({ connected: true, loading: false, error: null });
    } catch (error) {
      setState({
        connected: false,
        loading: false,
        error: errorText(error, LOGIN_FAILED, { answer: ["message"], own: false }),
      });
    }
  };

  const label = !enabled
    ? "Disabled"
    : state.loading
      ? "Connecting..."
      : state.connected
        ? "Connected"
        : "Login";

  return (
    <section className="settings-section settings-platform" aria-label={`${name} Login`}>
      <h2>{`${name} Login`}</h2>
      <button
        type="button"
        className="settings-platform__button"
        disabled={!enabled || state.connected || state.loading}
        title={enabled ? undefined : `${name} integration is disabled by administrator`}
        onClick={() => void press()}
      >
        {label}
      </button>
      {!enabled && (
        <p className="settings-platform__note">
          {`⚠️ Contact support to enable ${name} integration: ${SUPPORT_PHONE}`}
        </p>
      )}
      {state.error && (
        <p className="settings-platform__error" role="alert">
          {state.error}
        </p>
      )}
    </section>
  );
}

export function PlatformLogins() {
  const { isSwiggyEnabled, isZomatoEnabled } = useOnlinePlatforms();
  return (
    <div className="settings-platforms">
      <PlatformCard
        name="Swiggy"
        enabled={isSwiggyEnabled}
        login={() => onlineOrdersService.loginSwiggy()}
      />
      <PlatformCard
        name="Zomato"
        enabled={isZomatoEnabled}
        login={() => onlineOrdersService.loginZomato()}
      />
    </div>
  );
}

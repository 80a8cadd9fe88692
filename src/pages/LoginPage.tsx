// The /login screen: the identifier step, then a password or one-time
// password log-in, then the version check. A page older than the back end's
// latest version has its fresh log-in undone and shows an update dialog that
// cannot be closed; otherwise the user moves on to /dashboard.
//
// Nothing here writes an identifier, password, code or log-in answer to the
// log, and no password is ever stored: "Remember me" keeps the identifier
// only and removes any `rememberedPassword` an older page may have left.
import { useEffect, useRef, useState } from "react";
import type { ReactNode } from "react";
import { useNavigate } from "react-router-dom";
import { FoodImagesBackground } from "../components/login/FoodImagesBackground";
import { IdentifierForm } from "../components/login/IdentifierForm";
import { LoginBranding } from "../components/login/LoginBranding";
import { LoginDecorations } from "../components/login/LoginDecorations";
import type { FieldMessage } from "../domain/login/loginFormRules";
import { OtpForm } from "../components/login/OtpForm";
import { PasswordForm } from "../components/login/PasswordForm";
import { UpdateDialog, type UpdateInfo } from "../components/login/UpdateDialog";
import { APP_VERSION } from "../config/version";
import { useCountdown } from "../hooks/useCountdown";
import { useInstallerDownload } from "../hooks/login/useInstallerDownload";
import { isCloudError } from "../api-client/cloudError";
import { AuthService } from "../services/authService";
import { cacheProfileAfterLogin } from "../services/customerService";
import type { AccountType, UserLoginResponse } from "../api-client/models";
import "./LoginPage.css";

const REMEMBERED_IDENTIFIER_KEY = "rememberedIdentifier";
/** Written by earlier versions of the page; only ever removed. */
const REMEMBERED_PASSWORD_KEY = "rememberedPassword";

const RESEND_SECONDS = 60;
const NAVIGATE_DELAY_MS = 100;

const UNEXPECTED_ERROR = "An unexpected error occurred. Please try again.";

/** The log-in service's own failure text; any other failure shows `fallback`. */
const failureText = (err: unknown, fallback: string): string =>
  isCloudError(err, "auth") ? err.message : fallback;

type Step = "identifier" | "authentication";
type Method = "password" | "otp";

export function LoginPage() {
  const navigate = useNavigate();
  const [remembered] = useState(() => localStorage.getItem(REMEMBERED_IDENTIFIER_KEY) ?? "");
  const [identifierDraft, setIdentifierDraft] = useState(remembered);
  const [step, setStep] = useState<Step>("identifier");
  const [identifier, setIdentifier] = useState("");
  const [method, setMethod] = useState<Method>("password");
  const [accountType, setAccountType] = useState<AccountType>("owner");
  const [otpSent, setOtpSent] = useState(false);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState("");
  const [rememberMe, setRememberMe] = useState(remembered !== "");
  const [update, setUpdate] = useState<UpdateInfo | null>(null);
  const countdown = useCountdown(RESEND_SECONDS);
  const download = useInstallerDownload();

  const navigateTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(navigateTimer.current), []);

  const checkIdentifier = async (value: string): Promise<FieldMessage> => {
    setError("");
    setLoading(true);
    try {
      const answer = await AuthService.checkUserExists(value);
      if (!answer.exists) {
        setError("No account found with this email or phone number. Please check and try again.");
        return "Account not found";
      }
      setIdentifier(value);
      if (answer.account_type) setAccountType(answer.account_type);
      setMethod("password");
      setStep("authentication");
    } catch (err) {
      setError(failureText(err, UNEXPECTED_ERROR));
    } finally {
      setLoading(false);
    }
  };

  const sendCode = async () => {
    setLoading(true);
    try {
      await AuthService.sendOtp(identifier, accountType);
      setOtpSent(true);
      countdown.restart();
    } catch (err) {
      setError(failureText(err, "Failed to send OTP. Please try again."));
    } finally {
      setLoading(false);
    }
  };

  const switchToOtp = () => {
    setError("");
    setMethod("otp");
    setOtpSent(false);
    void sendCode();
  };

  const switchToPassword = () => {
    setMethod("password");
    setOtpSent(false);
    setError("");
  };

  const changeIdentifier = () => {
    setStep("identifier");
    setIdentifier("");
    setIdentifierDraft("");
    setMethod("password");
    setOtpSent(false);
    countdown.stop();
    setError("");
  };

  /** False when the back end knows a newer page: the log-in is undone and the dialog shown. */
  const versionAllowsLogin = async (): Promise<boolean> => {
    try {
      const answer = await AuthService.checkAppVersion();
      if (!answer.latest_version) return true;
      if (AuthService.compareVersions(APP_VERSION, answer.latest_version) !== -1) return true;
      AuthService.clearAuth();
      setUpdate({
        latest_version: answer.latest_version,
        is_mandatory: answer.is_mandatory,
        release_notes: answer.release_notes,
      });
      return false;
    } catch {
      // The check guards against outdated pages; it never locks a user out.
      return true;
    }
  };

  const logIn = async (request: () => Promise<UserLoginResponse>, rejectedCode: boolean) => {
    setError("");
    setLoading(true);
    let answer: UserLoginResponse;
    try {
      answer = await request();
    } catch (err) {
      setError(failureText(err, UNEXPECTED_ERROR));
      setLoading(false);
      return rejectedCode && isCloudError(err, "auth") && err.status === 400
        ? "Invalid OTP"
        : undefined;
    }
    // A new session: its profile is read for the offline cache, without waiting.
    if (answer.token) cacheProfileAfterLogin();
    if (rememberMe) localStorage.setItem(REMEMBERED_IDENTIFIER_KEY, identifier);
    else localStorage.removeItem(REMEMBERED_IDENTIFIER_KEY);
    localStorage.removeItem(REMEMBERED_PASSWORD_KEY);

    if (!(await versionAllowsLogin())) {
      setLoading(false);
      return undefined;
    }
    // Loading stays on until the screen leaves, so nothing is pressed twice.
    navigateTimer.current = setTimeout(
      () => navigate("/dashboard", { replace: true }),
      NAVIGATE_DELAY_MS,
    );
    return undefined;
  };

  const signIn = (password: string) =>
    logIn(() => AuthService.login(identifier, password, accountType), false);
  const verify = (code: string) =>
    logIn(() => AuthService.verifyOtp(identifier, code, accountType), true);

  let title: string;
  let form: ReactNode;
  if (step === "identifier") {
    title = "Welcome Back";
    form = (
      <IdentifierForm
        initial={identifierDraft}
        busy={loading}
        error={error}
        onContinue={checkIdentifier}
      />
    );
  } else if (method === "password") {
    title = "Enter Password";
    form = (
      <PasswordForm
        identifier={identifier}
        busy={loading}
        error={error}
        rememberMe={rememberMe}
        onRememberMe={setRememberMe}
        onChangeIdentifier={changeIdentifier}
        onSignIn={signIn}
        onUseOtp={switchToOtp}
      />
    );
  } else {
    title = "Enter OTP";
    form = (
      <OtpForm
        identifier={identifier}
        busy={loading}
        error={error}
        sent={otpSent}
        resendIn={countdown.seconds}
        onChangeIdentifier={changeIdentifier}
        onResend={() => void sendCode()}
        onVerify={verify}
        onUsePassword={switchToPassword}
      />
    );
  }

  return (
    <div className="login-page">
      <FoodImagesBackground />
      <LoginDecorations />
      <div className="login-page__halves">
        <LoginBranding />
        <section className="login-card" aria-labelledby="login-title">
          <h2 id="login-title" className="login-card__title">
            {title}
          </h2>
          <p className="login-card__subtitle">
            {step === "identifier"
              ? "Enter your email or phone number to get started"
              : "Sign in to your restaurant dashboard"}
          </p>
          {form}
        </section>
      </div>
      {update && (
        <UpdateDialog
          update={update}
          downloadState={download.state}
          progress={download.progress}
          onDownload={() => void download.start()}
        />
      )}
    </div>
  );
}
